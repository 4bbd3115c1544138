/*
 * Draws with painters supplied by the callers and keeps nothing between calls. DrawImageAndText
 * lays out a button face and hands the disabled look to DrawDisabledImage and DrawDisabledText,
 * which make relief by drawing the same shape twice, a light copy offset by (1, 1) and then a dark
 * one over it. StretchNineGrid cuts a bitmap into up to nine pieces and scales those whose size
 * has to change. MakePaintBuffer creates the image that a control paints into before copying it to
 * the screen.
 */
#include "controls/zembobitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "res/imagelist.h"

namespace CZemboBitmap {

namespace {

// The icon's opaque shape in one colour, transparent elsewhere; an invalid index gives no shape.
QImage Silhouette(const CImageList& imageList, int imageIndex, const QColor& colour) {
    const QSize size = imageList.GetIconSize();
    QImage shape(size, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    if (imageIndex < 0 || imageIndex >= imageList.GetImageCount())
        return shape;
    const QImage& icon = imageList.GetImage(imageIndex);
    // Forces full opacity, whatever alpha the colour carries.
    const QRgb ink = colour.rgb() | 0xFF000000u;
    // Bounded by both sizes, since an icon may be smaller or larger than the list's nominal size.
    // Rows are read as QRgb, so the icon has to be a 32-bit image.
    for (int y = 0; y < size.height() && y < icon.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < size.width() && x < icon.width(); ++x) {
            // A pixel with even slight alpha counts as part of the shape, so soft edges turn into
            // solid ink.
            if (qAlpha(src[x]) != 0)
                dst[x] = ink;
        }
    }
    return shape;
}

} // namespace

QImage MakePaintBuffer(const QWidget& window, const QSize& size) {
    const qreal ratio = window.devicePixelRatioF();
    // At ratio 1.5 a 100 x 20 window gets 150 x 30 pixels, and the ratio set below lets painters
    // go on using window coordinates. The pixels start uninitialised, so the caller has to paint
    // all of them.
    QImage buffer(size * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    return buffer;
}

QColor SysColor(const QPalette& palette, QPalette::ColorRole role) {
    return palette.color(QPalette::Active, role);
}

void FillSolid(QPainter& dc, const QRect& rect, const QColor& colour) {
    if (!rect.isEmpty())
        dc.fillRect(rect, colour);
}

void DrawEtchedLine(QPainter& dc, int top, int width, const QPalette& palette) {
    FillSolid(dc, QRect(0, top, width, 1), SysColor(palette, QPalette::Dark));
    FillSolid(dc, QRect(0, top + 1, width, 1), SysColor(palette, QPalette::Light));
}

void DrawImageAndText(QPainter& dc, QRect rect, const QString& text, const QColor& textColour,
                      const CImageList* imageList, int imageIndex, bool enabled, bool pushed,
                      const QPalette& palette) {
    if (rect.isEmpty())
        return;
    // Window-rectangle arithmetic: right and bottom are exclusive, divisions truncate.
    const int width = rect.width();
    // QRect::right() is left + width - 1, so the exclusive edge is built from the width: left 10
    // and width 21 give (10 + 10 + 21) / 2 = 20.
    const int centreX = (rect.left() + rect.left() + rect.width()) / 2;
    const int centreY = (rect.top() + rect.top() + rect.height()) / 2;

    bool drawIcon = false;
    QPoint iconPos;
    const bool hasImage = imageList && !imageList->IsNull() && imageIndex >= 0;
    if (hasImage) {
        const QSize icon = imageList->GetIconSize();
        iconPos.setY(centreY - icon.height() / 2);
        if (text.isEmpty()) {
            // An icon without text is centred with no check of the width, so it is drawn even on a
            // face narrower than itself.
            iconPos.setX(centreX - icon.width() / 2);
            drawIcon = true;
        } else {
            const int textWidth = QFontMetrics(dc.font()).horizontalAdvance(text);
            // The gap is the margin on each side of the group. A width of 100, a 16-pixel icon and
            // 40 pixels of text give (100 - 16 - 40 - 4) / 2 = 20.
            const int gap = (width - icon.width() - textWidth - 4) / 2;
            if (gap >= 0) {
                iconPos.setX(rect.left() + gap);
                // Leaves a rectangle of text width plus two gaps, so centring the text puts it in
                // the right place. In the example it runs from 20 to 100, the text from 40 to 80,
                // and the icon from 20 to 36, 4 pixels before the text.
                rect.setLeft(rect.left() + width - 2 * gap - textWidth);
                drawIcon = true;
            }
        }
    } else {
        rect.adjust(2, 0, -2, 0);
    }
    if (pushed)
        iconPos += QPoint(1, 1);

    if (drawIcon) {
        if (enabled)
            imageList->Draw(dc, imageIndex, iconPos.x(), iconPos.y());
        else
            DrawDisabledImage(*imageList, imageIndex, dc, iconPos.x(), iconPos.y(), palette);
    }
    if (text.isEmpty())
        return;
    QRect textRect = rect;
    if (pushed)
        textRect.translate(1, 1);
    // The side margins of a face without an icon can use up the whole width: a width of 4 leaves
    // nothing.
    if (textRect.isEmpty())
        return;
    const int format = Qt::AlignCenter | Qt::TextSingleLine;
    if (enabled) {
        dc.setPen(textColour);
        dc.drawText(textRect, format, text);
    } else {
        DrawDisabledText(dc, text, textRect, format);
    }
}

void DrawDisabledImage(const CImageList& imageList, int imageIndex, QPainter& dc, int x, int y,
                       const QPalette& palette) {
    const QSize size = imageList.GetIconSize();
    // The square wipes out what was under the icon. The dark shape has to come last: it covers the
    // light one except for the edge at the lower right.
    FillSolid(dc, QRect(QPoint(x, y), size), SysColor(palette, QPalette::Button));
    dc.drawImage(x + 1, y + 1,
                 Silhouette(imageList, imageIndex, SysColor(palette, QPalette::Light)));
    dc.drawImage(x, y, Silhouette(imageList, imageIndex, SysColor(palette, QPalette::Dark)));
}

void DrawDisabledText(QPainter& dc, const QString& text, const QRect& rect, int format) {
    // The painter is left with the grey pen set below, so a caller that draws more text has to set
    // its own.
    dc.setPen(QColor(255, 255, 255));
    dc.drawText(rect.translated(1, 1), format, text);
    dc.setPen(QColor(128, 128, 128));
    dc.drawText(rect, format, text);
}

void StretchNineGrid(const QImage& bitmap, QPainter& dc, const QRect& dest,
                     const QMargins& margins) {
    if (bitmap.isNull())
        return;
    const int w = bitmap.width(), h = bitmap.height();
    const int X = dest.left(), Y = dest.top(), W = dest.width(), H = dest.height();
    const int L = margins.left(), T = margins.top(), R = margins.right(), B = margins.bottom();

    // The caller's smoothing setting is kept and put back at the end.
    const bool smooth = dc.testRenderHint(QPainter::SmoothPixmapTransform);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (w == W && h == H) {
        dc.drawImage(X, Y, bitmap);
    } else {
        // A piece with no area on either side draws nothing. Stretched pieces are cut out first so
        // that smoothing never blends in the pixels of a neighbouring piece.
        auto piece = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
            if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
                return;
            // An unscaled piece can be drawn straight from the bitmap, as no smoothing happens
            // that could reach its neighbours.
            if (dw == sw && dh == sh)
                dc.drawImage(QPoint(dx, dy), bitmap, QRect(sx, sy, sw, sh));
            else
                dc.drawImage(QRect(dx, dy, dw, dh), bitmap.copy(sx, sy, sw, sh));
        };
        // A 20 x 20 bitmap with margins of 5 has a 10 x 10 middle. In a 100 x 40 destination that
        // middle becomes 90 x 30, the top and bottom edges stretch only to 90 wide, the side edges
        // only to 30 high, and the corners stay 5 x 5.
        const int midW = w - L - R, midH = h - T - B;
        if (L > 0 && T != 0)
            piece(X, Y, L, T, 0, 0, L, T);
        if (T > 0 && midW > 0)
            piece(X + L, Y, W - L - R, T, L, 0, midW, T);
        if (R > 0 && T != 0)
            piece(X + W - R, Y, R, T, w - R, 0, R, T);
        if (L != 0)
            piece(X, Y + T, L, H - T - B, 0, T, L, midH);
        // A destination narrower than both margins makes the width negative, and `piece` then
        // drops the middle column. With width 8 and margins of 5, the right-hand pieces start at 3
        // and cover part of the left ones.
        if (midW > 0 && midH > 0)
            piece(X + L, Y + T, W - L - R, H - T - B, L, T, midW, midH);
        if (R != 0)
            piece(X + W - R, Y + T, R, H - T - B, w - R, T, R, midH);
        if (L > 0 && B != 0)
            piece(X, Y + H - B, L, B, 0, h - B, L, B);
        if (B > 0)
            piece(X + L, Y + H - B, W - L - R, B, L, h - B, midW, B);
        if (R > 0 && B != 0)
            piece(X + W - R, Y + H - B, R, B, w - R, h - B, R, B);
    }
    dc.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace CZemboBitmap
