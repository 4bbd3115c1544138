// Every change a user makes to a program, as an operation that can take itself back and make
// itself again. A step keeps only what it changed, so its size follows the edit, not the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "doc/selection.h"
#include "doc/weavedoc.h"

// Where an edit shows: the loop body to make current (-1: none, after the last one went) and the
// cells to select in it (none: the selection goes back to column 0, row 0).
struct SEditPlace {
    int m_nLoopBody = -1;
    bool m_bHasCells = false;
    CSelection m_cells;

    bool operator==(const SEditPlace&) const = default;
};

// Loop bodies and picks are addressed by position. Apply runs on the document as it was when the
// operation was made (or after Revert); Revert on the document as Apply left it, and gives back
// exactly the program before Apply. Neither touches the path or the modified flag.
class CEditOperation {
public:
    virtual ~CEditOperation() = default;

    virtual void Apply(CWeaveDoc& doc) = 0;
    virtual void Revert(CWeaveDoc& doc) = 0;
    // Where the edit shows after Apply (applied) or after Revert.
    virtual SEditPlace GetPlace(bool applied) const = 0;
    // Bytes the step keeps, for bounding a history.
    virtual std::size_t GetSize() const = 0;
};

using EditOperationPtr = std::unique_ptr<CEditOperation>;

// Cells of one loop body set one by one, as a draw or erase drag crosses them: each Set writes
// the cell at once and remembers it when it changed. A drag is one such operation however many
// cells it crosses; a single cell (the right button, a typed value) is one with one cell.
class CSetCells final : public CEditOperation {
public:
    explicit CSetCells(int loopBody) : m_nLoopBody(loopBody) {}

    // Sets the cell (column, row) of the loop body to value; false when it already held it, and
    // when a channel is given anything but 0 or 1 (which is refused).
    bool Set(CWeaveDoc& doc, int column, int row, std::int32_t value);
    bool IsEmpty() const { return m_cells.empty(); }

    void Apply(CWeaveDoc& doc) override;
    void Revert(CWeaveDoc& doc) override;
    // The rectangle around the cells that changed.
    SEditPlace GetPlace(bool applied) const override;
    std::size_t GetSize() const override;

private:
    struct SCell {
        int column;
        int row;
        std::int32_t before;
        std::int32_t after;
    };
    int m_nLoopBody;
    std::vector<SCell> m_cells;
};

// ---- Values the grid's inputs commit; the arguments are already in range ----
// Each gives null when the value is already there. No operation puts anything but 0 or 1 in a
// channel cell: one that would is refused (null, nothing changes).

// Loop body `loopBody` gets `count` picks: zero picks appended, or picks removed from the end.
EditOperationPtr MakeSetPickCount(const CWeaveDoc& doc, int loopBody, int count);
EditOperationPtr MakeSetLoopCount(const CWeaveDoc& doc, int loopBody, std::int32_t count);
// One cell (a value cell as the value input commits it).
EditOperationPtr MakeStoreValue(const CWeaveDoc& doc, int loopBody, int column, int row,
                                std::int32_t value);

// ---- Loop bodies; `selected` is the list's selected row, -1 for none ----
// Each gives null when the document is left as it is; the place after Apply names the row the
// list selects afterwards, the place after Revert the row that was selected before.

EditOperationPtr MakeAppendLoopBody(const CWeaveDoc& doc, int selected);
// A new loop body before the selected one.
EditOperationPtr MakeInsertLoopBody(const CWeaveDoc& doc, int selected);
// The contents of the selected loop body and the one above (below) change places.
EditOperationPtr MakeMoveLoopBodyUp(const CWeaveDoc& doc, int selected);
EditOperationPtr MakeMoveLoopBodyDown(const CWeaveDoc& doc, int selected);
// A copy of the selected loop body before it; the copied one stays selected, one row further.
EditOperationPtr MakeCopyLoopBody(const CWeaveDoc& doc, int selected);
EditOperationPtr MakeDeleteLoopBody(const CWeaveDoc& doc, int selected);

// Every loop body replaced by `loopBodies` (a packed program), in one step; the first loop body
// (none in an empty program) is current afterwards and after Revert. Null when they are the
// document's already.
EditOperationPtr MakeReplaceLoopBodies(const CWeaveDoc& doc, std::vector<CLoopBody> loopBodies);

// ---- Picks of loop body `loopBody`, on the grid's selection ----
// Each gives the operation (null when no cell or pick changes) and the grid's selection
// afterwards.

struct SPickEdit {
    EditOperationPtr m_op;
    CSelection m_selection;
};

// One zero pick at the end.
SPickEdit MakeAppendPick(const CWeaveDoc& doc, int loopBody, const CSelection& selection);
// One zero pick before the selection's upper row (before row 0 when that is negative, at the end
// when it lies beyond the last pick); a selection below row 0 moves down with the pick it was on.
SPickEdit MakeInsertPick(const CWeaveDoc& doc, int loopBody, const CSelection& selection);
// `count` zero picks there, as one step; none when count is below 1 or when more than one would
// take the loop body beyond CLoopBody::kMaxPickCount picks.
SPickEdit MakeInsertPicks(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                          int count);
// Every selected cell to 0, when both selection rows lie within the picks.
SPickEdit MakeEraseSelection(const CWeaveDoc& doc, int loopBody, const CSelection& selection);
// The selected rows, whatever the columns, when both lie within the picks; a selection below row
// 0 moves to the row above the deleted ones.
SPickEdit MakeDeletePicks(const CWeaveDoc& doc, int loopBody, const CSelection& selection);

enum class EPasteResult {
    Pasted,        // the copied rectangle, clipped to the picks and the target's region
    NothingCopied, // the buffer holds no rows to paste; the selection is untouched
    Mismatch,      // channels onto values or values onto channels: nothing is pasted
};
// The copied rectangle with its upper left corner on the selection's anchor. Cells that fall
// outside the picks or outside the anchor's region (channels or values) are dropped, and so are
// copied cells of the other region; the paste never adds picks. Afterwards the selection's end
// lies the copied extent, sign included, from the anchor, also after a mismatch.
SPickEdit MakePaste(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                    const CCopyBuffer& copy, EPasteResult* result);

// ---- Rectangles of cells, for the operations built on them ----

// The values of the area's cells, row by row.
std::vector<std::int32_t> ReadArea(const CLoopBody& body, const SCellArea& area);
// The area's cells set to `after`, row by row (empty: all zero), as one step: null when no cell
// changes or a channel would get anything but 0 or 1.
EditOperationPtr MakeSetArea(const CWeaveDoc& doc, int loopBody, const SCellArea& area,
                             std::vector<std::int32_t> after);
