/*
 * Paints the grid in layers, each function drawing one area from the same CGridPaintInput and its
 * geometry. Rows scrolled partly away are painted from y = 0 on, beneath the 80 pixel band at the
 * top, so PaintBand has to follow the row functions and precede the title, count boxes, captions
 * and column numbers that lie on it. The compared marks go over the row numbers, the count boxes
 * over the title picture, and the focus frame over everything at the edges. Data rows are
 * assembled from cached images, and numbers come from cached glyphs.
 */
#include "grid/gridpainter.h"

#include <QPainter>
#include <array>
#include <deque>

#include "grid/numberglyphs.h"

#include "res/texts.h"

namespace grid {
namespace {

constexpr int kTextSingle = Qt::TextSingleLine;

bool RowHighlighted(const CSelection& s, std::int64_t row, std::int64_t rows) {
    // A selection of rows 0 to n (one past the last) highlights no row number.
    return row >= s.MinRow() && row <= s.MaxRow() && !(s.MinRow() == 0 && s.MaxRow() == rows);
}

// Like the rows, a range reaching exactly one past the last channel lights nothing: with 40
// channels, columns 0 to 39 light every number, 0 to 40 none.
bool ColumnHighlighted(const CSelection& s, int column) {
    return column >= s.MinCol() && column <= s.MaxCol() &&
           !(s.MinCol() == 0 && s.MaxCol() == kChannelColumns);
}

// The 15x15 (or 47x15) part of a cell that is not grid line.
QRect CellFill(const QRect& cell) {
    // A cell owns the grid line at its left and top; its right and bottom lines belong to the
    // neighbours.
    return cell.adjusted(1, 1, 0, 0);
}

// The anchor colour shows only within a highlighted range, so callers can pass the anchor test as
// it is.
QColor HeaderColour(bool highlighted, bool anchor) {
    if (!highlighted)
        return kHeaderPlain;
    return anchor ? kAnchor : kHeaderSelected;
}

// A row is copied together from opaque pieces: five octets of channel cells (eight cells with
// their grid lines and marks, one image per on/off pattern) and the three value cells. Filling
// cells and blending marks one by one costs several times more per row. A piece's top line is the
// background, except where the separators of the row above reach down into it.
class CRowPieces {
public:
    static constexpr int kOctetWidth = 8 * kCellSize;
    static constexpr int kValuesLeft = 5 * kOctetWidth; // relative to the data area

    // The pieces for this mark and pixel ratio, made on first use.
    static CRowPieces& For(const QImage& mark, qreal pixelRatio) {
        // Entries stay until the program ends, one for each pair of mark and ratio. QImage
        // compares by content, so an equal copy of a mark finds the existing entry.
        static std::deque<CRowPieces> all; // references stay valid as entries are added
        for (CRowPieces& pieces : all)
            if (pieces.m_ratio == pixelRatio && pieces.m_mark == mark)
                return pieces;
        return all.emplace_back(mark, pixelRatio);
    }

    // The mark is kept twice: as passed in, because QImage equality also looks at the format, and
    // premultiplied, which blends faster. m_ratio must be set before MakePiece runs in the body.
    // The octets stay null until they are asked for.
    CRowPieces(const QImage& mark, qreal pixelRatio)
        : m_mark(mark),
          m_premultipliedMark(mark.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
          m_ratio(pixelRatio) {
        m_values = MakePiece(3 * kValueCellWidth, true, [](QPainter& p) {
            for (int j = 0; j < 3; ++j)
                p.fillRect(
                    MakeRect(kValueCellWidth * j + 1, 1, kValueCellWidth * (j + 1), kCellSize),
                    Qt::white);
        });
    }

    // Channels 8·octet + 1 to 8·octet + 8; bit k of `pattern` puts the mark on the k-th of them.
    const QImage& Octet(int octet, unsigned pattern) {
        // `octet` must be 0 to 4 and `pattern` below 256. Octets need separate images even for
        // equal patterns, as their background colours and left separator differ. Pattern 5 (bits 0
        // and 2) in octet 1 marks channels 9 and 11.
        QImage& piece = m_octets[static_cast<std::size_t>(octet)][pattern];
        if (piece.isNull())
            piece = MakePiece(kOctetWidth, octet > 0, [&](QPainter& p) {
                for (int k = 0; k < 8; ++k) {
                    p.fillRect(MakeRect(kCellSize * k + 1, 1, kCellSize * (k + 1), kCellSize),
                               ChannelColour(8 * octet + k));
                    if (pattern & (1u << k))
                        DrawMark(p, kCellSize * k + 2, 2);
                }
            });
        return piece;
    }
    const QImage& Values() const { return m_values; }
    void DrawMark(QPainter& painter, int x, int y) const {
        painter.drawImage(x, y, m_premultipliedMark);
    }

private:
    // A piece's left column is the separator right of the previous eight channels, if any.
    template <typename Cells> QImage MakePiece(int width, bool separatorOnLeft, Cells cells) const {
        // The image is sized in device pixels, while the ratio set below lets the cells be drawn
        // in logical ones: at ratio 1.5 an octet of 128 by 16 becomes 192 by 24. RGB32 has no
        // alpha, so a piece is copied without blending.
        QImage piece(QSize(width, kCellSize) * m_ratio, QImage::Format_RGB32);
        piece.setDevicePixelRatio(m_ratio);
        piece.fill(kGridLines);
        QPainter painter(&piece);
        cells(painter);
        // The separator covers the full height, including the top line that belongs visually to
        // the row above; PaintDataRows corrects this at the first and last row.
        if (separatorOnLeft)
            painter.fillRect(MakeRect(0, 0, 1, kCellSize), kSeparator);
        return piece;
    }

    QImage m_mark;
    QImage m_premultipliedMark;
    qreal m_ratio;
    std::array<std::array<QImage, 256>, 5> m_octets;
    QImage m_values;
};

} // namespace

// Columns count from 0. The tests run from left to right, so each needs only its upper bound.
QColor ChannelColour(int column) {
    if (column < CPickRow::kKnifeCount)
        return {255, 255, 255};
    if (column < CPickRow::kFirstRaisingCell)
        return {255, 224, 255};
    if (column < CPickRow::kFirstSelectorCell)
        return {192, 255, 255};
    return {255, 255, 192};
}

// A fixed pixel size keeps the numbers within the 16 pixel rows whatever size the interface font
// has.
QFont MakePanelFont(const QFont& uiFont) {
    QFont font = uiFont;
    font.setPixelSize(10);
    return font;
}

// Draws every visible row in three passes: the cached pieces, the selected cells over them, then
// the numbers on top. The separators' ends are put right after the last row.
void PaintDataRows(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    const QRect data = g.GetDataRect();
    // One pixel more at the right and bottom gives the closing grid lines, which no cell owns.
    painter.fillRect(data.adjusted(0, 0, 1, 1), kGridLines);
    std::int64_t end = g.GetFirstPaintedRow();
    const std::int64_t first = end;
    // With sy = 20 the walk starts at row 15, whose top is 80 + 16 * (15 - 20) = 0; with sy = 3 it
    // starts at row 0, at y = 32.
    while (end < g.GetRows() && CGridGeometry::IsRowTopVisible(g.GetRowTop(end), in.clientHeight))
        ++end;
    // With no row to draw, end - 1 below would not name a painted row.
    if (first == end)
        return;

    // Without a mark picture the cells that are on look like those that are off.
    static const QImage kNoMark = [] {
        QImage none(12, 12, QImage::Format_ARGB32_Premultiplied);
        none.fill(Qt::transparent);
        return none;
    }();
    // Taking the ratio of the device painted on lets the pieces match its pixels without scaling.
    CRowPieces& pieces = CRowPieces::For(in.mark.IsNull() ? kNoMark : in.mark.GetImage(0),
                                         painter.device()->devicePixelRatioF());
    const CNumberGlyphs& numbers = CNumberGlyphs::For(painter, in.uiFont, Qt::black);
    const CSelection* s = in.selection;
    const auto isOn = [](const CPickRow& pick, int c) {
        return pick.m_data[static_cast<std::size_t>(c)] != 0;
    };
    for (std::int64_t row = first; row < end; ++row) {
        // The top fits an int because the row has passed the visibility test.
        const int top = static_cast<int>(g.GetRowTop(row));
        const CPickRow& pick = in.picks(row);
        for (int octet = 0; octet < 5; ++octet) {
            // Bit k stands for column 8 * octet + k, the same numbering that Octet draws by.
            unsigned pattern = 0;
            for (int k = 0; k < 8; ++k)
                if (isOn(pick, 8 * octet + k))
                    pattern |= 1u << k;
            painter.drawImage(data.left() + CRowPieces::kOctetWidth * octet, top,
                              pieces.Octet(octet, pattern));
        }
        painter.drawImage(data.left() + CRowPieces::kValuesLeft, top, pieces.Values());
        if (s && row >= s->MinRow() && row <= s->MaxRow()) {
            // The selection may reach past the cells, so its columns are clamped to those that
            // exist.
            for (int c = std::max(s->MinCol(), 0); c <= std::min(s->MaxCol(), kColumnCount - 1);
                 ++c) {
                const QRect cell = g.GetCellRect(c, row);
                // The fill wipes out the mark that came with the piece, so a channel that is on
                // gets its mark drawn again.
                painter.fillRect(CellFill(cell), s->IsAnchor(c, row) ? kAnchor : kSelected);
                if (c < kChannelColumns && isOn(pick, c))
                    pieces.DrawMark(painter, cell.left() + 2, cell.top() + 2);
            }
        }
        // The numbers come after the selection, whose fill would otherwise hide them.
        for (int c = kChannelColumns; c < kColumnCount; ++c)
            numbers.Draw(painter, CellFill(g.GetCellRect(c, row)).adjusted(1, 1, -1, -1),
                         Qt::AlignCenter, pick.m_data[static_cast<std::size_t>(c)]);
    }
    // Each piece carries the separators' lower ends of the row above it: the first row drawn has
    // none above it, and the last one's lower ends lie on the line below it.
    const int firstTop = static_cast<int>(g.GetRowTop(first));
    const int belowLast = static_cast<int>(g.GetRowTop(end - 1)) + kCellSize;
    // Octet 5 stands for the left edge of the value cells, so the five positions are all the
    // separators: x = 176, 304, 432, 560 and 688 when not scrolled sideways.
    for (int octet = 1; octet <= 5; ++octet) {
        const int x = data.left() + CRowPieces::kOctetWidth * octet;
        painter.fillRect(x, firstTop, 1, 1, kGridLines);
        painter.fillRect(x, belowLast, 1, 1, kSeparator);
    }
}

void PaintRowNumbers(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    const QRect column = g.GetRowHeaderRect();
    painter.fillRect(column, kHeaderBack);
    const CNumberGlyphs& numbers = CNumberGlyphs::For(painter, in.panelFont, kNumberText);
    for (std::int64_t row = g.GetFirstPaintedRow(); row < g.GetRows(); ++row) {
        const std::int64_t y64 = g.GetRowTop(row);
        if (!CGridGeometry::IsRowTopVisible(y64, in.clientHeight))
            break;
        const int y = static_cast<int>(y64);
        // The strip leaves out the row's top pixel line, where the column's background shows as a
        // divider.
        const QRect strip = MakeRect(column.left(), y + 1, column.left() + column.width(), y + 16);
        const bool lit = in.selection && RowHighlighted(*in.selection, row, g.GetRows());
        // `lit` is true only with a selection, so the pointer is read behind that test.
        painter.fillRect(strip, HeaderColour(lit, lit && row == in.selection->m_nAnchorRow));
        numbers.Draw(painter, strip.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                     row + 1);
    }
}

// Puts a 6 pixel stripe at the left of the row number for each visible row that `marked` accepts.
// PaintRowNumbers fills the same strip and would erase it if called later.
void PaintComparedRows(QPainter& painter, const CGridPaintInput& in,
                       const std::function<bool(const CPickRow&)>& marked) {
    const CGridGeometry& g = in.geometry;
    const QRect column = g.GetRowHeaderRect();
    for (std::int64_t row = g.GetFirstPaintedRow(); row < g.GetRows(); ++row) {
        const std::int64_t y64 = g.GetRowTop(row);
        if (!CGridGeometry::IsRowTopVisible(y64, in.clientHeight))
            break;
        if (marked(in.picks(row)))
            painter.fillRect(QRect(column.left(), static_cast<int>(y64) + 1, 6, 15), kComparedMark);
    }
}

void PaintBand(QPainter& painter, const CGridPaintInput& in) {
    painter.fillRect(in.geometry.GetBandRect(), kPanelGrey);
}

void PaintTitleBar(QPainter& painter, const CGridPaintInput& in, const QString& caption) {
    const QRect title = in.geometry.GetTitleRect();
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    // Save and restore confine the smoothing hint to the picture; the font and pen are set before,
    // so they still hold for the caption.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(title, in.titlePicture);
    painter.restore();
    painter.drawText(title.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter | kTextSingle,
                     caption);
}

void PaintCountBoxes(QPainter& painter, const CGridPaintInput& in, std::int64_t loopCount,
                     std::int64_t pickCount) {
    const CGridGeometry& g = in.geometry;
    // A white fill inset by one pixel in a black one leaves a thin frame. The number uses the
    // painter's current font and pen, which are set below before the first call.
    const auto box = [&painter](const QRect& r, std::int64_t number) {
        painter.fillRect(r, Qt::black);
        painter.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
        painter.drawText(r, Qt::AlignCenter | kTextSingle, QString::number(number));
    };
    constexpr int kLabel = Qt::AlignRight | Qt::AlignVCenter | kTextSingle;
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    box(g.GetLoopCountBoxRect(), loopCount);
    painter.drawText(g.GetLoopCountLabelRect(), kLabel, ui::Tr(ui::kGridLoopCountLabel));
    box(g.GetPickCountBoxRect(), pickCount);
    painter.drawText(g.GetPickCountLabelRect(), kLabel, ui::Tr(ui::kGridPickCountLabel));
}

void PaintGroupHeader(QPainter& painter, const CGridPaintInput& in) {
    // Captions pair by index with the cells of GetCaptionCellRect and must keep their left to
    // right order.
    static constexpr const char* kCaptions[kCaptionCellCount] = {
        ui::kGridDobbyCaption, ui::kGridColourCaption, ui::kGridRaisingCaption,
        ui::kGridTakeUpCaption, ui::kGridLetOffCaption};
    painter.fillRect(in.geometry.GetGroupHeaderRect(), kGridLines);
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    for (int k = 0; k < kCaptionCellCount; ++k) {
        // Each cell's right line is the left line of the next one. The last has no neighbour and
        // gives up a pixel: its fill ends at 782 from the header's left, leaving 783 as the
        // closing line.
        const int right = k == kCaptionCellCount - 1 ? -1 : 0;
        const QRect fill = in.geometry.GetCaptionCellRect(k).adjusted(1, 1, right, -1);
        painter.fillRect(fill, kCaptionBack);
        painter.drawText(fill, Qt::AlignCenter | kTextSingle, ui::Tr(kCaptions[k]));
    }
}

void PaintColumnNumbers(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    const QRect header = g.GetColumnHeaderRect();
    painter.fillRect(header, kHeaderBack);
    const CNumberGlyphs& numbers = CNumberGlyphs::For(painter, in.panelFont, kNumberText);
    const int top = header.top();
    const int bottom = header.top() + header.height();
    // Only channels are numbered; the header area ends where the value cells begin.
    for (int c = 0; c < kChannelColumns; ++c) {
        // Row 0 is arbitrary here, as only the horizontal position is used.
        const int left = g.GetCellRect(c, 0).left();
        const QRect cell = MakeRect(left + 1, top, left + 16, bottom);
        const bool lit = in.selection && ColumnHighlighted(*in.selection, c);
        painter.fillRect(cell, HeaderColour(lit, lit && c == in.selection->m_nAnchorCol));
        numbers.Draw(painter, cell.adjusted(0, 4, 0, -4), Qt::AlignHCenter | Qt::AlignBottom,
                     c + 1);
    }
}

// Four filled bars, each 2 pixels thick and inside the client area, so nothing is cut off at the
// edges.
void PaintFocusFrame(QPainter& painter, int clientWidth, int clientHeight) {
    const int w = clientWidth;
    const int h = clientHeight;
    painter.fillRect(MakeRect(0, 0, w, 2), kFocusFrame);
    painter.fillRect(MakeRect(0, h - 2, w, h), kFocusFrame);
    painter.fillRect(MakeRect(0, 0, 2, h), kFocusFrame);
    painter.fillRect(MakeRect(w - 2, 0, w, h), kFocusFrame);
}

} // namespace grid
