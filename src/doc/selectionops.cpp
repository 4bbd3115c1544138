/*
 * Builds a transform of the selected cells as an edit operation, leaving the document itself
 * untouched. TransformArea first settles which cells take part; MakeTransformSelection then reads
 * them into a row-by-row array, fills a second array by looking up where each result cell comes
 * from, and hands that to MakeSetArea.
 */
#include "doc/selectionops.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kFirstValueColumn = CPickRow::kChannelCount;
constexpr int kLastColumn = CPickRow::kCellCount - 1;

bool ChannelsOnly(ESelectionTransform transform) {
    return transform == ESelectionTransform::Invert || transform == ESelectionTransform::Rotate90;
}

// How many rows from the top the pattern that RepeatDown repeats has: down to the last row that
// holds a cell that is not 0, so that the repeat writes only rows that are empty.
int PatternRows(const std::vector<std::int32_t>& cells, int width) {
    // Counts the cells up to and including the last nonzero one and rounds up to whole rows: at
    // width 3 with the last one at index 4, (5 + 2) / 3 gives 2 rows. All zeros give 0.
    const auto last = std::find_if(cells.rbegin(), cells.rend(), [](int v) { return v != 0; });
    return static_cast<int>(cells.rend() - last + width - 1) / width;
}

} // namespace

std::optional<SCellArea> TransformArea(const CLoopBody& body, const CSelection& selection,
                                       ESelectionTransform transform) {
    // The anchor alone picks the region: a selection anchored at column 38 and ending at 41 is cut
    // to 38..39.
    const bool values = selection.m_nAnchorCol >= kFirstValueColumn;
    if (values && ChannelsOnly(transform))
        return std::nullopt;
    const std::optional<SCellArea> area =
        values ? selection.CellsWithin(body.GetPickCount(), kFirstValueColumn, kLastColumn)
               : selection.CellsWithin(body.GetPickCount(), 0, kFirstValueColumn - 1);
    // A quarter turn swaps width and height, so only a square lands on its own cells.
    if (area && transform == ESelectionTransform::Rotate90 && area->Width() != area->Height())
        return std::nullopt;
    return area;
}

EditOperationPtr MakeTransformSelection(const CWeaveDoc& doc, int loopBody,
                                        const CSelection& selection,
                                        ESelectionTransform transform) {
    const CLoopBody& body = doc.GetLoopBody(loopBody);
    const std::optional<SCellArea> area = TransformArea(body, selection, transform);
    if (!area)
        return nullptr;
    const std::vector<std::int32_t> cells = ReadArea(body, *area);
    const int w = area->Width();
    const int h = area->Height();
    const int pattern = PatternRows(cells, w);
    // Cell (r, c) of the result is cell `source(r, c)` of the area as it is.
    const auto source = [&](int r, int c) -> std::pair<int, int> {
        switch (transform) {
        case ESelectionTransform::MirrorLeftRight:
            return {r, w - 1 - c};
        case ESelectionTransform::MirrorTopBottom:
            return {h - 1 - r, c};
        case ESelectionTransform::Invert:
            return {r, c};
        case ESelectionTransform::ShiftLeft:
            return {r, (c + 1) % w};
        case ESelectionTransform::ShiftRight:
            // Adding w - 1 instead of subtracting 1 keeps the remainder from going negative at
            // column 0.
            return {r, (c + w - 1) % w};
        case ESelectionTransform::ShiftUp:
            return {(r + 1) % h, c};
        case ESelectionTransform::ShiftDown:
            return {(r + h - 1) % h, c};
        case ESelectionTransform::Rotate90:
            // In a 3 by 3 area the result's (0, 0) comes from (2, 0); the indexes stay in range
            // only because h equals w.
            return {h - 1 - c, r};
        case ESelectionTransform::RepeatDown:
            // An all-zero area has pattern 0, which must not reach the remainder. With pattern 2
            // and five rows the sources are 0, 1, 0, 1, 0.
            return {pattern == 0 ? r : r % pattern, c};
        }
        return {r, c};
    };
    std::vector<std::int32_t> after;
    after.reserve(cells.size());
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const auto [sr, sc] = source(r, c);
            const std::int32_t cell = cells[static_cast<std::size_t>(sr * w + sc)];
            after.push_back(transform == ESelectionTransform::Invert ? 1 - cell : cell);
        }
    }
    return MakeSetArea(doc, loopBody, *area, std::move(after));
}
