/*
 * Draws integers from ready-made images instead of laying out text for each one. The constructor
 * renders the ten digits and the minus sign once for a font, colour and pixel ratio. Get joins
 * these glyphs into one image per number and keeps it in a fixed number of slots, and Draw places
 * that image in a rectangle, cut to fit. Positions and widths are logical pixels; image buffers
 * and source rectangles are scaled by the ratio.
 */
#include "grid/numberglyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace grid {

CNumberGlyphs::CNumberGlyphs(const QFont& font, QColor colour, qreal pixelRatio)
    : m_font(font), m_colour(colour), m_ratio(pixelRatio), m_cache(kCacheSlots) {
    const QFontMetrics metrics(font);
    m_nLineHeight = metrics.height();
    m_nInkTop = m_nLineHeight;
    m_nInkBottom = 0;
    const char chars[] = "0123456789-";
    // The order of chars fixes each glyph's place in m_glyphs and m_advances, and Index has to
    // agree with it.
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        const QString text(QChar::fromLatin1(chars[i]));
        m_advances[i] = metrics.horizontalAdvance(text);
        QImage glyph(QSize(m_advances[i] + 2 * kMargin, m_nLineHeight) * pixelRatio,
                     QImage::Format_ARGB32_Premultiplied);
        glyph.setDevicePixelRatio(pixelRatio);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(kMargin, metrics.ascent(), text);
        painter.end();
        for (int y = 0; y < glyph.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
            if (std::any_of(line, line + glyph.width(), [](QRgb p) { return qAlpha(p) != 0; })) {
                // Image rows are device pixels, the ink bounds logical ones. The top rounds down
                // and the exclusive bottom up, so no inked row is lost: at ratio 2, row 5 gives
                // top 2 and bottom 4.
                m_nInkTop = std::min(m_nInkTop, static_cast<int>(y / pixelRatio));
                m_nInkBottom =
                    std::max(m_nInkBottom, static_cast<int>((y + pixelRatio - 1) / pixelRatio) + 1);
            }
        }
        m_glyphs[i] = std::move(glyph);
    }
    m_nInkBottom = std::max(m_nInkBottom, m_nInkTop);
}

const CNumberGlyphs::CNumber& CNumberGlyphs::Get(std::int64_t number) const {
    // The unsigned cast keeps the index non-negative for negative numbers. Numbers sharing a slot
    // replace each other, so the returned reference describes this number only until another Get
    // reuses the slot.
    CNumber& slot = m_cache[static_cast<std::uint64_t>(number) % kCacheSlots];
    if (!slot.image.isNull() && slot.value == number)
        return slot;
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
    int width = 0;
    for (int i = 0; i < length; ++i)
        width += m_advances[static_cast<std::size_t>(Index(digits[i]))];
    const int inkHeight = std::max(m_nInkBottom - m_nInkTop, 1);
    QImage image(QSize(width + 2 * kMargin, inkHeight) * m_ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    int x = 0;
    for (int i = 0; i < length; ++i) {
        const auto index = static_cast<std::size_t>(Index(digits[i]));
        // x moves by the advance alone, so the margins of neighbouring glyphs overlap; the
        // negative offset drops the blank rows above the ink.
        painter.drawImage(x, -m_nInkTop, m_glyphs[index]);
        x += m_advances[index];
    }
    painter.end();
    slot = CNumber{number, width, std::move(image)};
    return slot;
}

void CNumberGlyphs::Draw(QPainter& painter, const QRect& rect, int alignment,
                         std::int64_t number) const {
    const CNumber& n = Get(number);
    // Anything but AlignRight centres: in a rectangle at 10, 40 wide, a number 14 wide starts at
    // 36 right-aligned, else at 23.
    const int x = rect.left() + ((alignment & Qt::AlignRight) ? rect.width() - n.width
                                                              : (rect.width() - n.width) / 2);
    const int lineTop =
        rect.top() + ((alignment & Qt::AlignBottom) ? rect.height() - m_nLineHeight
                                                    : (rect.height() - m_nLineHeight) / 2);
    const QRect whole(x - kMargin, lineTop + m_nInkTop, n.width + 2 * kMargin,
                      m_nInkBottom - m_nInkTop);
    const QRect visible = whole & rect;
    // Cutting by source rectangle leaves the painter's clip alone.
    if (visible == whole)
        painter.drawImage(whole.topLeft(), n.image);
    else if (!visible.isEmpty())
        painter.drawImage(visible, n.image,
                          QRectF(QPointF(visible.topLeft() - whole.topLeft()) * m_ratio,
                                 QSizeF(visible.size()) * m_ratio));
}

// Entries are held by pointer and never removed, so returned references survive growth of the
// vector.
const CNumberGlyphs& CNumberGlyphs::For(QPainter& painter, const QFont& font, QColor colour) {
    // A handful of entries: two fonts and colours per window, times the screens' pixel ratios.
    static std::vector<std::unique_ptr<CNumberGlyphs>> cache;
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const auto& glyphs : cache)
        if (glyphs->IsFor(font, colour, ratio))
            return *glyphs;
    return *cache.emplace_back(std::make_unique<CNumberGlyphs>(font, colour, ratio));
}

} // namespace grid
