// Where the grid's areas, cells and title-bar boxes lie in the client area at given scroll
// positions.
#pragma once

#include <QRect>
#include <cstdint>

#include "doc/weavedoc.h"

namespace grid {

inline constexpr int kCellSize = 16; // channel cell, row height and scroll unit
inline constexpr int kValueCellWidth = 48;
inline constexpr int kChannelColumns = CPickRow::kChannelCount; // then the values
inline constexpr int kColumnCount = CPickRow::kCellCount;
inline constexpr int kHScrollMax = 53;  // horizontal scroll maximum, in cells
inline constexpr int kVScrollExtra = 6; // vertical maximum = rows + this
inline constexpr int kVScrollMaxInitial = 26;
inline constexpr int kCaptionCellCount = 5; // group header captions
// The editor's scale of the cells, in percent: at kZoomNormal a cell is kCellSize pixels.
inline constexpr int kZoomNormal = 100;
inline constexpr int kZoomMin = 50;
inline constexpr int kZoomMax = 400;
inline constexpr int kZoomStep = 25;

// [left, top, right, bottom) as a QRect.
inline QRect MakeRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The geometry of one paint or one mouse event: sx, sy are the scroll positions in cells, rows the
// number of rows shown. Rows are 64-bit so that a written-out program can be laid out too.
class CGridGeometry {
public:
    CGridGeometry(int clientWidth, int sx, std::int64_t sy, std::int64_t rows)
        : m_nClientWidth(clientWidth), m_nSx(sx), m_nSy(sy), m_nRows(rows) {}

    std::int64_t GetRows() const { return m_nRows; }

    QRect GetChannelRect() const { return Scrolling(48, 688); }
    QRect GetValueRect() const { return Scrolling(688, 832); }
    QRect GetDataRect() const { return Scrolling(48, 832); }
    QRect GetRowHeaderRect() const { return Scrolling(12, 48); }
    QRect GetColumnHeaderRect() const { return Fixed(48, 60, 688, 80); }
    QRect GetBandRect() const { return MakeRect(0, 0, m_nClientWidth, 80); }
    QRect GetTitleRect() const { return Fixed(12, 4, 832, 32); }
    QRect GetGroupHeaderRect() const { return Fixed(48, 36, 832, 56); }

    // Cell of column 0..42 in `row`; its top may lie far outside the client area.
    QRect GetCellRect(int column, std::int64_t row) const;
    // Top of `row` in client coordinates, 64-bit because scrolled-off rows may be far away.
    std::int64_t GetRowTop(std::int64_t row) const { return 80 + kCellSize * (row - m_nSy); }
    // Whether `row` is painted: its top lies within -16 < y < height + 16.
    static bool IsRowTopVisible(std::int64_t top, int clientHeight) {
        return top > -kCellSize && top < clientHeight + kCellSize;
    }
    // First row that can pass the test above; painting walks on from here until a row fails it.
    std::int64_t GetFirstPaintedRow() const;

    // Title-bar items, relative to its right edge.
    QRect GetPickCountLabelRect() const { return TitleItem(332, 212); }
    QRect GetPickCountBoxRect() const { return TitleItem(208, 148); }
    QRect GetLoopCountLabelRect() const { return TitleItem(144, 64); }
    QRect GetLoopCountBoxRect() const { return TitleItem(60, 0); }
    // Group header caption cell 0..4, relative to the header's left edge.
    QRect GetCaptionCellRect(int index) const;

private:
    QRect Fixed(int left, int top, int right, int bottom) const {
        const int dx = kCellSize * m_nSx;
        return MakeRect(left - dx, top, right - dx, bottom);
    }
    QRect Scrolling(int left, int right) const;
    QRect TitleItem(int leftFromRight, int rightFromRight) const {
        const int r = GetTitleRect().left() + GetTitleRect().width();
        return MakeRect(r - leftFromRight, 8, r - rightFromRight, 28);
    }

    int m_nClientWidth;
    int m_nSx;
    std::int64_t m_nSy;
    std::int64_t m_nRows;
};

} // namespace grid
