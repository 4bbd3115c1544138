// Stateless drawing functions of the control kit: button faces, embossed disabled looks, nine-grid
// stretch.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QRect>
#include <QString>

class CImageList;
class QImage;
class QPainter;
class QSize;
class QWidget;

namespace CZemboBitmap {

// The system colour of `role` (Button, ButtonText, Light, Dark): always the active group, so a
// disabled or inactive window keeps the same face and edge colours.
QColor SysColor(const QPalette& palette, QPalette::ColorRole role);

// The off-screen image a window paints into: `size` in the window's pixels, at the device pixel
// ratio of its screen so that the copy to the screen is not scaled up.
QImage MakePaintBuffer(const QWidget& window, const QSize& size);

// Fills `rect` with one colour; an empty rectangle fills nothing.
void FillSolid(QPainter& dc, const QRect& rect, const QColor& colour);

// Draws an etched horizontal line across the full `width`: a shadow row with its top at `top` and
// a highlight row below it.
void DrawEtchedLine(QPainter& dc, int top, int width, const QPalette& palette);

// Draws an icon and a one-line text centred as a group in `rect`, in the painter's current font.
// No icon is drawn when `imageList` is null or `imageIndex` is negative, nor when the face is two
// or more pixels narrower than icon, 4-pixel gap and text (one pixel short, the half gap truncates
// to 0 and the icon stays); `pushed` moves both by (1, 1); a disabled face is embossed.
void DrawImageAndText(QPainter& dc, QRect rect, const QString& text, const QColor& textColour,
                      const CImageList* imageList, int imageIndex, bool enabled, bool pushed,
                      const QPalette& palette);

// Draws the embossed silhouette of icon `imageIndex` with its top-left corner at (x, y): the icon's
// square in button face, its opaque shape in shadow colour with a highlight edge below and right.
void DrawDisabledImage(const CImageList& imageList, int imageIndex, QPainter& dc, int x, int y,
                       const QPalette& palette);

// Draws embossed text: white moved by (1, 1), then grey (128, 128, 128); `format` is
// Qt::AlignmentFlag and Qt::TextFlag bits as for QPainter::drawText.
void DrawDisabledText(QPainter& dc, const QString& text, const QRect& rect, int format);

// Stretches `bitmap` into `dest` keeping its four corners (given by `margins`) unscaled; a bitmap
// of the destination's size is copied 1:1. A null bitmap draws nothing.
void StretchNineGrid(const QImage& bitmap, QPainter& dc, const QRect& dest,
                     const QMargins& margins);

} // namespace CZemboBitmap
