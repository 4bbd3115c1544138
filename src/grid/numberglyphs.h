// Decimal numbers drawn from images made once per font and colour, for the grid's many numbers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;
class QRect;

namespace grid {

// drawText lays a string out on every call; a paint of the grid writes hundreds of short numbers,
// so each number is composed once from rendered digits and then copied. Placement follows
// drawText's single-line alignment, clipped to the rectangle like drawText.
class CNumberGlyphs {
public:
    CNumberGlyphs(const QFont& font, QColor colour, qreal pixelRatio);

    bool IsFor(const QFont& font, QColor colour, qreal pixelRatio) const {
        return m_font == font && m_colour == colour && m_ratio == pixelRatio;
    }
    // `alignment`: Qt::AlignHCenter or Qt::AlignRight with Qt::AlignVCenter or Qt::AlignBottom.
    void Draw(QPainter& painter, const QRect& rect, int alignment, std::int64_t number) const;

    // The glyphs for the painter's device, made on first use and kept for later paints.
    static const CNumberGlyphs& For(QPainter& painter, const QFont& font, QColor colour);

private:
    static constexpr int kMargin = 2; // room for glyphs that reach outside their advance
    static constexpr std::size_t kCacheSlots = 1024;
    static int Index(char ch) { return ch == '-' ? 10 : ch - '0'; }

    struct CNumber {
        std::int64_t value = 0;
        int width = 0; // sum of the digits' advances
        QImage image;  // the inked rows only, kMargin wider on both sides
    };
    const CNumber& Get(std::int64_t number) const;

    QFont m_font;
    QColor m_colour;
    qreal m_ratio;
    int m_nLineHeight = 0;
    int m_nInkTop = 0; // first and last row with ink below the line's top, over all digits
    int m_nInkBottom = 0;
    std::array<QImage, 11> m_glyphs; // '0'..'9', '-', each a full line high
    std::array<int, 11> m_advances{};
    mutable std::vector<CNumber> m_cache; // direct-mapped by value
};

} // namespace grid
