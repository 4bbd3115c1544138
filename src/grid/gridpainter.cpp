#include "grid/gridpainter.h"

#include <QPainter>

#include "res/qtext.h"
#include "res/texts.h"

namespace grid {
namespace {

constexpr int kTextSingle = Qt::TextSingleLine;

bool RowHighlighted(const CGridSelection& s, std::int64_t row, std::int64_t rows) {
    // A selection of rows 0 to n (one past the last) highlights no row number.
    return row >= s.MinRow() && row <= s.MaxRow() && !(s.MinRow() == 0 && s.MaxRow() == rows);
}

bool ColumnHighlighted(const CGridSelection& s, int column) {
    return column >= s.MinCol() && column <= s.MaxCol() &&
           !(s.MinCol() == 0 && s.MaxCol() == kChannelColumns);
}

// The 15x15 (or 47x15) part of a cell that is not grid line.
QRect CellFill(const QRect& cell) { return cell.adjusted(1, 1, 0, 0); }

QColor CellColour(const CGridSelection* s, int column, std::int64_t row, QColor plain) {
    if (!s)
        return plain;
    if (s->IsAnchor(column, row))
        return kAnchor;
    if (s->Contains(column, row))
        return kSelected;
    return plain;
}

QColor HeaderColour(bool highlighted, bool anchor) {
    if (!highlighted)
        return kHeaderPlain;
    return anchor ? kAnchor : kHeaderSelected;
}

} // namespace

QColor ChannelColour(int column) {
    if (column < 24)
        return {255, 255, 255};
    if (column < 28)
        return {255, 224, 255};
    if (column < 32)
        return {192, 255, 255};
    return {255, 255, 192};
}

QFont MakePanelFont(const QFont& uiFont) {
    QFont font = uiFont;
    font.setPixelSize(10);
    return font;
}

void PaintDataRows(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    painter.fillRect(g.GetDataRect().adjusted(0, 0, 1, 1), kGridLines);
    for (std::int64_t row = g.GetFirstPaintedRow(); row < g.GetRows(); ++row) {
        if (!CGridGeometry::IsRowTopVisible(g.GetRowTop(row), in.clientHeight))
            break;
        const CPickRow& pick = in.picks(row);
        for (int c = 0; c < kChannelColumns; ++c) {
            const QRect cell = g.GetCellRect(c, row);
            painter.fillRect(CellFill(cell), CellColour(in.selection, c, row, ChannelColour(c)));
            if (pick.m_data[static_cast<std::size_t>(c)] != 0)
                in.mark.Draw(painter, 0, cell.left() + 2, cell.top() + 2);
            if ((c + 1) % 8 == 0)
                painter.fillRect(MakeRect(cell.left() + 16, cell.top() + 1, cell.left() + 17,
                                          cell.top() + 17),
                                 kSeparator);
        }
        for (int c = kChannelColumns; c < kColumnCount; ++c) {
            const QRect fill = CellFill(g.GetCellRect(c, row));
            painter.fillRect(fill, CellColour(in.selection, c, row, Qt::white));
            painter.drawText(fill.adjusted(1, 1, -1, -1), Qt::AlignCenter | kTextSingle,
                             QString::number(pick.m_data[static_cast<std::size_t>(c)]));
        }
    }
}

void PaintRowNumbers(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    const QRect column = g.GetRowHeaderRect();
    painter.fillRect(column, kHeaderBack);
    painter.setFont(in.panelFont);
    painter.setPen(kNumberText);
    for (std::int64_t row = g.GetFirstPaintedRow(); row < g.GetRows(); ++row) {
        const std::int64_t y64 = g.GetRowTop(row);
        if (!CGridGeometry::IsRowTopVisible(y64, in.clientHeight))
            break;
        const int y = static_cast<int>(y64);
        const QRect strip = MakeRect(column.left(), y + 1, column.left() + column.width(), y + 16);
        const bool lit = in.selection && RowHighlighted(*in.selection, row, g.GetRows());
        painter.fillRect(strip, HeaderColour(lit, lit && row == in.selection->m_nAnchorRow));
        painter.drawText(strip.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter | kTextSingle,
                         QString::number(row + 1));
    }
}

void PaintBand(QPainter& painter, const CGridPaintInput& in) {
    painter.fillRect(in.geometry.GetBandRect(), kPanelGrey);
}

void PaintTitleBar(QPainter& painter, const CGridPaintInput& in, const QString& caption) {
    const QRect title = in.geometry.GetTitleRect();
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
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
    const auto box = [&painter](const QRect& r, std::int64_t number) {
        painter.fillRect(r, Qt::black);
        painter.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
        painter.drawText(r, Qt::AlignCenter | kTextSingle, QString::number(number));
    };
    constexpr int kLabel = Qt::AlignRight | Qt::AlignVCenter | kTextSingle;
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    box(g.GetLoopCountBoxRect(), loopCount);
    painter.drawText(g.GetLoopCountLabelRect(), kLabel, QT(texts::kGridLoopCountLabel));
    box(g.GetPickCountBoxRect(), pickCount);
    painter.drawText(g.GetPickCountLabelRect(), kLabel, QT(texts::kGridPickCountLabel));
}

void PaintGroupHeader(QPainter& painter, const CGridPaintInput& in) {
    static constexpr std::wstring_view const* kCaptions[kCaptionCellCount] = {
        &texts::kGridDobbyCaption, &texts::kGridColourCaption, &texts::kGridRaisingCaption,
        &texts::kGridTakeUpCaption, &texts::kGridLetOffCaption};
    painter.fillRect(in.geometry.GetGroupHeaderRect(), kGridLines);
    painter.setFont(in.uiFont);
    painter.setPen(Qt::black);
    for (int k = 0; k < kCaptionCellCount; ++k) {
        const int right = k == kCaptionCellCount - 1 ? -1 : 0;
        const QRect fill = in.geometry.GetCaptionCellRect(k).adjusted(1, 1, right, -1);
        painter.fillRect(fill, kCaptionBack);
        painter.drawText(fill, Qt::AlignCenter | kTextSingle, QT(*kCaptions[k]));
    }
}

void PaintColumnNumbers(QPainter& painter, const CGridPaintInput& in) {
    const CGridGeometry& g = in.geometry;
    const QRect header = g.GetColumnHeaderRect();
    painter.fillRect(header, kHeaderBack);
    painter.setFont(in.panelFont);
    painter.setPen(kNumberText);
    const int top = header.top();
    const int bottom = header.top() + header.height();
    for (int c = 0; c < kChannelColumns; ++c) {
        const int left = g.GetCellRect(c, 0).left();
        const QRect cell = MakeRect(left + 1, top, left + 16, bottom);
        const bool lit = in.selection && ColumnHighlighted(*in.selection, c);
        painter.fillRect(cell, HeaderColour(lit, lit && c == in.selection->m_nAnchorCol));
        painter.drawText(cell.adjusted(0, 4, 0, -4), Qt::AlignHCenter | Qt::AlignBottom | kTextSingle,
                         QString::number(c + 1));
    }
}

void PaintFocusFrame(QPainter& painter, int clientWidth, int clientHeight) {
    const int w = clientWidth;
    const int h = clientHeight;
    painter.fillRect(MakeRect(0, 0, w, 2), kFocusFrame);
    painter.fillRect(MakeRect(0, h - 2, w, h), kFocusFrame);
    painter.fillRect(MakeRect(0, 0, 2, h), kFocusFrame);
    painter.fillRect(MakeRect(w - 2, 0, w, h), kFocusFrame);
}

} // namespace grid
