#include "grid/gridgeometry.h"

#include <algorithm>

namespace grid {
namespace {

// Far-off edges are pulled in to a range that a QRect holds and that lies well off any screen.
int ToClient(std::int64_t y) {
    constexpr std::int64_t kFar = std::int64_t{1} << 29;
    return static_cast<int>(std::clamp(y, -kFar, kFar));
}

} // namespace

QRect CGridGeometry::Scrolling(int left, int right) const {
    const int dx = kCellSize * m_nSx;
    return MakeRect(left - dx, ToClient(GetRowTop(0)), right - dx, ToClient(GetRowTop(m_nRows)));
}

QRect CGridGeometry::GetCellRect(int column, std::int64_t row) const {
    const int top = ToClient(GetRowTop(row));
    const int dx = kCellSize * m_nSx;
    if (column < kChannelColumns) {
        const int left = 48 + kCellSize * column - dx;
        return MakeRect(left, top, left + kCellSize, top + kCellSize);
    }
    const int left = 688 + kValueCellWidth * (column - kChannelColumns) - dx;
    return MakeRect(left, top, left + kValueCellWidth, top + kCellSize);
}

std::int64_t CGridGeometry::GetFirstPaintedRow() const {
    // Rows above sy - 5 have their top at y <= -16.
    return std::max<std::int64_t>(0, m_nSy - 5);
}

QRect CGridGeometry::GetCaptionCellRect(int index) const {
    static constexpr int kEdges[kCaptionCellCount + 1] = {0, 512, 640, 688, 736, 784};
    const QRect header = GetGroupHeaderRect();
    const int l = header.left();
    return MakeRect(l + kEdges[index], header.top(), l + kEdges[index + 1],
                    header.top() + header.height());
}

} // namespace grid
