#include "doc/editoperations.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr int kFirstValueColumn = CPickRow::kChannelCount;
constexpr int kLastColumn = CPickRow::kCellCount - 1;

// A channel is on or off: every operation that sets cells refuses anything else for one.
bool FitsCell(int column, std::int32_t value) {
    return column >= kFirstValueColumn || value == 0 || value == 1;
}

std::int32_t& CellOf(CWeaveDoc& doc, int loopBody, int column, int row) {
    return doc.GetLoopBody(loopBody).GetPick(row).m_data[static_cast<std::size_t>(column)];
}

SEditPlace RowPlace(int loopBody) {
    return {loopBody, false, {}};
}

// Whole picks first..last as a drag over the row numbers selects them.
SEditPlace PicksPlace(int loopBody, int first, int last) {
    return {loopBody, true, {0, first, kFirstValueColumn - 1, last}};
}

// A rectangle of cells of one loop body set to new values: an erase or a paste. Both the values
// before and after are kept, so redo does not depend on the copy buffer still holding them.
class CSetRectangle final : public CEditOperation {
public:
    // [c0, c1] x [r0, r1]; `after` row by row, empty for all zero.
    CSetRectangle(int loopBody, int c0, int r0, int c1, int r1, std::vector<std::int32_t> before,
                  std::vector<std::int32_t> after)
        : m_nLoopBody(loopBody), m_nC0(c0), m_nR0(r0), m_nC1(c1), m_nR1(r1),
          m_before(std::move(before)), m_after(std::move(after)) {}

    void Apply(CWeaveDoc& doc) override { Write(doc, m_after); }
    void Revert(CWeaveDoc& doc) override { Write(doc, m_before); }
    SEditPlace GetPlace(bool) const override {
        return {m_nLoopBody, true, {m_nC0, m_nR0, m_nC1, m_nR1}};
    }
    std::size_t GetSize() const override {
        return sizeof(*this) + (m_before.size() + m_after.size()) * sizeof(std::int32_t);
    }

private:
    void Write(CWeaveDoc& doc, const std::vector<std::int32_t>& values) const {
        CLoopBody& body = doc.GetLoopBody(m_nLoopBody);
        const auto width = static_cast<std::size_t>(m_nC1 - m_nC0 + 1);
        const std::int32_t* from = values.empty() ? nullptr : values.data();
        for (int r = m_nR0; r <= m_nR1; ++r) {
            std::int32_t* to = &body.GetPick(r).m_data[static_cast<std::size_t>(m_nC0)];
            if (from) {
                std::copy_n(from, width, to);
                from += width;
            } else {
                std::fill_n(to, width, 0);
            }
        }
    }

    int m_nLoopBody, m_nC0, m_nR0, m_nC1, m_nR1;
    std::vector<std::int32_t> m_before;
    std::vector<std::int32_t> m_after;
};

class CSetLoopCount final : public CEditOperation {
public:
    CSetLoopCount(int loopBody, std::int32_t before, std::int32_t after)
        : m_nLoopBody(loopBody), m_nBefore(before), m_nAfter(after) {}

    void Apply(CWeaveDoc& doc) override { doc.GetLoopBody(m_nLoopBody).m_nLoopCount = m_nAfter; }
    void Revert(CWeaveDoc& doc) override { doc.GetLoopBody(m_nLoopBody).m_nLoopCount = m_nBefore; }
    SEditPlace GetPlace(bool) const override { return RowPlace(m_nLoopBody); }
    std::size_t GetSize() const override { return sizeof(*this); }

private:
    int m_nLoopBody;
    std::int32_t m_nBefore;
    std::int32_t m_nAfter;
};

// An operation whose one direction inserts something at a position and whose other takes it out
// again; which one Apply is decides whether it is an insertion or a removal.
class CInsertOrTake : public CEditOperation {
public:
    void Apply(CWeaveDoc& doc) override {
        if (m_bInsertOnApply)
            Insert(doc);
        else
            Take(doc);
    }
    void Revert(CWeaveDoc& doc) override {
        if (m_bInsertOnApply)
            Take(doc);
        else
            Insert(doc);
    }

protected:
    explicit CInsertOrTake(bool insertOnApply) : m_bInsertOnApply(insertOnApply) {}
    virtual void Insert(CWeaveDoc& doc) = 0;
    virtual void Take(CWeaveDoc& doc) = 0;

    bool m_bInsertOnApply;
};

// A run of picks that one direction inserts at `first` and the other removes: inserting picks,
// deleting them, and a changed pick count at the end. The run's picks live in the document or
// here, never in both; zero picks are not kept at all.
class CPickRun final : public CInsertOrTake {
public:
    // Inserts `count` zero picks when applied.
    static EditOperationPtr InsertZeros(int loopBody, int first, int count) {
        return EditOperationPtr(new CPickRun(loopBody, first, count, true));
    }
    // Removes picks first .. first + count - 1 when applied.
    static EditOperationPtr Remove(int loopBody, int first, int count) {
        return EditOperationPtr(new CPickRun(loopBody, first, count, false));
    }

    SEditPlace GetPlace(bool applied) const override {
        if (applied == m_bInsertOnApply)
            return PicksPlace(m_nLoopBody, m_nFirst, m_nFirst + m_nCount - 1);
        // The run is gone: the pick now in its place, or the one before it.
        const int row = m_nFirst > 0 ? m_nFirst - 1 : 0;
        return m_nRemaining > 0 ? PicksPlace(m_nLoopBody, std::min(row, m_nRemaining - 1),
                                             std::min(row, m_nRemaining - 1))
                                : RowPlace(m_nLoopBody);
    }
    // Removed picks are kept while the run is out of the document; inserted zeros never.
    std::size_t GetSize() const override {
        return sizeof(*this) + m_kept.capacity() * sizeof(CPickRow);
    }

private:
    CPickRun(int loopBody, int first, int count, bool insertOnApply)
        : CInsertOrTake(insertOnApply), m_nLoopBody(loopBody), m_nFirst(first), m_nCount(count) {}

    void Insert(CWeaveDoc& doc) override {
        auto& picks = doc.GetLoopBody(m_nLoopBody).m_picks;
        const auto at = picks.begin() + m_nFirst;
        if (m_kept.empty())
            picks.insert(at, static_cast<std::size_t>(m_nCount), CPickRow{});
        else
            picks.insert(at, std::make_move_iterator(m_kept.begin()),
                         std::make_move_iterator(m_kept.end()));
        m_kept = std::vector<CPickRow>();
    }
    void Take(CWeaveDoc& doc) override {
        auto& picks = doc.GetLoopBody(m_nLoopBody).m_picks;
        const auto first = picks.begin() + m_nFirst;
        const auto last = first + m_nCount;
        if (!m_bInsertOnApply)
            m_kept.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        picks.erase(first, last);
        m_nRemaining = static_cast<int>(picks.size());
    }

    int m_nLoopBody;
    int m_nFirst;
    int m_nCount;
    int m_nRemaining = 0; // picks left when the run was last taken out
    std::vector<CPickRow> m_kept;
};

// A loop body that one direction inserts at `index` and the other removes: append, insert, copy
// and delete. The body lives in the document or here.
class CLoopBodyRun final : public CInsertOrTake {
public:
    CLoopBodyRun(int index, bool insertOnApply, CLoopBody body, int rowApplied, int rowReverted)
        : CInsertOrTake(insertOnApply), m_nIndex(index), m_body(std::move(body)),
          m_nRowApplied(rowApplied), m_nRowReverted(rowReverted) {}

    SEditPlace GetPlace(bool applied) const override {
        return RowPlace(applied ? m_nRowApplied : m_nRowReverted);
    }
    std::size_t GetSize() const override {
        return sizeof(*this) + m_body.m_picks.capacity() * sizeof(CPickRow);
    }

private:
    void Insert(CWeaveDoc& doc) override {
        doc.m_loopBodies.insert(doc.m_loopBodies.begin() + m_nIndex, std::move(m_body));
        m_body = {};
    }
    void Take(CWeaveDoc& doc) override {
        m_body = std::move(doc.GetLoopBody(m_nIndex));
        doc.EraseLoopBody(m_nIndex);
    }

    int m_nIndex;
    CLoopBody m_body;
    int m_nRowApplied;
    int m_nRowReverted;
};

// The contents of loop bodies `first` and `first + 1` change places; its own inverse.
class CSwapLoopBodies final : public CEditOperation {
public:
    CSwapLoopBodies(int first, int rowApplied, int rowReverted)
        : m_nFirst(first), m_nRowApplied(rowApplied), m_nRowReverted(rowReverted) {}

    void Apply(CWeaveDoc& doc) override {
        std::swap(doc.GetLoopBody(m_nFirst), doc.GetLoopBody(m_nFirst + 1));
    }
    void Revert(CWeaveDoc& doc) override { Apply(doc); }
    SEditPlace GetPlace(bool applied) const override {
        return RowPlace(applied ? m_nRowApplied : m_nRowReverted);
    }
    std::size_t GetSize() const override { return sizeof(*this); }

private:
    int m_nFirst;
    int m_nRowApplied;
    int m_nRowReverted;
};

// The whole program exchanged for another that the loop bodies kept here hold (a packed one);
// its own inverse. The other program lives here while this one is in the document.
class CExchangeLoopBodies final : public CEditOperation {
public:
    CExchangeLoopBodies(std::vector<CLoopBody> other, bool emptyBefore)
        : m_other(std::move(other)), m_bEmptyAfter(m_other.empty()), m_bEmptyBefore(emptyBefore) {}

    void Apply(CWeaveDoc& doc) override { std::swap(doc.m_loopBodies, m_other); }
    void Revert(CWeaveDoc& doc) override { Apply(doc); }
    SEditPlace GetPlace(bool applied) const override {
        return RowPlace((applied ? m_bEmptyAfter : m_bEmptyBefore) ? -1 : 0);
    }
    std::size_t GetSize() const override {
        std::size_t size = sizeof(*this) + m_other.capacity() * sizeof(CLoopBody);
        for (const CLoopBody& body : m_other)
            size += body.m_picks.capacity() * sizeof(CPickRow);
        return size;
    }

private:
    std::vector<CLoopBody> m_other;
    bool m_bEmptyAfter;
    bool m_bEmptyBefore;
};

bool IsLoopBody(const CWeaveDoc& doc, int index) {
    return index >= 0 && index < doc.GetLoopBodyCount();
}

} // namespace

// ---- Rectangles ----

std::vector<std::int32_t> ReadArea(const CLoopBody& body, const SCellArea& area) {
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(area.Width()) *
                   static_cast<std::size_t>(area.Height()));
    for (int r = area.m_nR0; r <= area.m_nR1; ++r) {
        const auto& cells = body.GetPick(r).m_data;
        values.insert(values.end(), cells.begin() + area.m_nC0, cells.begin() + area.m_nC1 + 1);
    }
    return values;
}

EditOperationPtr MakeSetArea(const CWeaveDoc& doc, int loopBody, const SCellArea& area,
                             std::vector<std::int32_t> after) {
    const auto width = static_cast<std::size_t>(area.Width());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool fits = FitsCell(area.m_nC0 + static_cast<int>(i % width), after[i]);
        assert(fits && "a channel cell holds 0 or 1");
        if (!fits)
            return nullptr;
    }
    std::vector<std::int32_t> before = ReadArea(doc.GetLoopBody(loopBody), area);
    const bool unchanged =
        after.empty() ? std::all_of(before.begin(), before.end(), [](int v) { return v == 0; })
                      : before == after;
    if (unchanged)
        return nullptr;
    return std::make_unique<CSetRectangle>(loopBody, area.m_nC0, area.m_nR0, area.m_nC1, area.m_nR1,
                                           std::move(before), std::move(after));
}

// ---- CSetCells ----

bool CSetCells::Set(CWeaveDoc& doc, int column, int row, std::int32_t value) {
    const bool fits = FitsCell(column, value);
    assert(fits && "a channel cell holds 0 or 1");
    if (!fits)
        return false;
    std::int32_t& cell = CellOf(doc, m_nLoopBody, column, row);
    if (cell == value)
        return false;
    m_cells.push_back({column, row, cell, value});
    cell = value;
    return true;
}

void CSetCells::Apply(CWeaveDoc& doc) {
    for (const SCell& c : m_cells)
        CellOf(doc, m_nLoopBody, c.column, c.row) = c.after;
}

void CSetCells::Revert(CWeaveDoc& doc) {
    // Backwards, so that a cell set twice ends with its first value.
    for (auto c = m_cells.rbegin(); c != m_cells.rend(); ++c)
        CellOf(doc, m_nLoopBody, c->column, c->row) = c->before;
}

SEditPlace CSetCells::GetPlace(bool) const {
    if (m_cells.empty())
        return RowPlace(m_nLoopBody);
    CSelection around = CSelection::Cell(m_cells.front().column, m_cells.front().row);
    for (const SCell& c : m_cells) {
        around.m_nAnchorCol = std::min(around.m_nAnchorCol, c.column);
        around.m_nAnchorRow = std::min(around.m_nAnchorRow, c.row);
        around.m_nEndCol = std::max(around.m_nEndCol, c.column);
        around.m_nEndRow = std::max(around.m_nEndRow, c.row);
    }
    return {m_nLoopBody, true, around};
}

std::size_t CSetCells::GetSize() const {
    return sizeof(*this) + m_cells.capacity() * sizeof(SCell);
}

// ---- Values ----

EditOperationPtr MakeSetPickCount(const CWeaveDoc& doc, int loopBody, int count) {
    const int before = doc.GetLoopBody(loopBody).GetPickCount();
    if (count > before)
        return CPickRun::InsertZeros(loopBody, before, count - before);
    if (count < before)
        return CPickRun::Remove(loopBody, count, before - count);
    return nullptr;
}

EditOperationPtr MakeSetLoopCount(const CWeaveDoc& doc, int loopBody, std::int32_t count) {
    const std::int32_t before = doc.GetLoopBody(loopBody).m_nLoopCount;
    if (count == before)
        return nullptr;
    return std::make_unique<CSetLoopCount>(loopBody, before, count);
}

EditOperationPtr MakeStoreValue(const CWeaveDoc& doc, int loopBody, int column, int row,
                                std::int32_t value) {
    return MakeSetArea(doc, loopBody, {column, row, column, row}, {value});
}

// ---- Loop bodies ----

EditOperationPtr MakeAppendLoopBody(const CWeaveDoc& doc, int selected) {
    const int count = doc.GetLoopBodyCount();
    return std::make_unique<CLoopBodyRun>(count, true, doc.MakeNewLoopBody(), count, selected);
}

EditOperationPtr MakeInsertLoopBody(const CWeaveDoc& doc, int selected) {
    if (selected < 0 || selected > doc.GetLoopBodyCount())
        return nullptr;
    return std::make_unique<CLoopBodyRun>(selected, true, doc.MakeNewLoopBody(), selected,
                                          selected);
}

EditOperationPtr MakeMoveLoopBodyUp(const CWeaveDoc& doc, int selected) {
    if (selected <= 0 || !IsLoopBody(doc, selected))
        return nullptr;
    return std::make_unique<CSwapLoopBodies>(selected - 1, selected - 1, selected);
}

EditOperationPtr MakeMoveLoopBodyDown(const CWeaveDoc& doc, int selected) {
    if (!IsLoopBody(doc, selected) || !IsLoopBody(doc, selected + 1))
        return nullptr;
    return std::make_unique<CSwapLoopBodies>(selected, selected + 1, selected);
}

EditOperationPtr MakeCopyLoopBody(const CWeaveDoc& doc, int selected) {
    if (!IsLoopBody(doc, selected))
        return nullptr;
    return std::make_unique<CLoopBodyRun>(selected, true, doc.GetLoopBody(selected), selected + 1,
                                          selected);
}

EditOperationPtr MakeDeleteLoopBody(const CWeaveDoc& doc, int selected) {
    if (!IsLoopBody(doc, selected))
        return nullptr;
    const int left = doc.GetLoopBodyCount() - 1;
    const int row = left == 0 ? -1 : std::min(selected, left - 1);
    // The body is taken out of the document when applied; until then the step keeps none.
    return std::make_unique<CLoopBodyRun>(selected, false, CLoopBody{}, row, selected);
}

// ---- Picks ----

SPickEdit MakeAppendPick(const CWeaveDoc& doc, int loopBody, const CSelection& selection) {
    return {CPickRun::InsertZeros(loopBody, doc.GetLoopBody(loopBody).GetPickCount(), 1),
            selection};
}

SPickEdit MakeInsertPick(const CWeaveDoc& doc, int loopBody, const CSelection& selection) {
    return MakeInsertPicks(doc, loopBody, selection, 1);
}

SPickEdit MakeInsertPicks(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                          int count) {
    const int picks = doc.GetLoopBody(loopBody).GetPickCount();
    if (count < 1 || (count > 1 && count > CLoopBody::kMaxPickCount - picks))
        return {nullptr, selection};
    const int i = selection.MinRow();
    const int at = std::clamp(i, 0, picks);
    CSelection after = selection;
    if (i > 0)
        after.m_nAnchorRow = after.m_nEndRow = i + count;
    return {CPickRun::InsertZeros(loopBody, at, count), after};
}

SPickEdit MakeEraseSelection(const CWeaveDoc& doc, int loopBody, const CSelection& selection) {
    const std::optional<SCellArea> area =
        selection.CellsWithin(doc.GetLoopBody(loopBody).GetPickCount(), 0, kLastColumn);
    return {area ? MakeSetArea(doc, loopBody, *area, {}) : nullptr, selection};
}

SPickEdit MakeDeletePicks(const CWeaveDoc& doc, int loopBody, const CSelection& selection) {
    if (!selection.RowsInside(doc.GetLoopBody(loopBody).GetPickCount()))
        return {nullptr, selection};
    const int r0 = selection.MinRow();
    CSelection after = selection;
    if (r0 > 0)
        after.m_nAnchorRow = after.m_nEndRow = r0 - 1;
    return {CPickRun::Remove(loopBody, r0, selection.MaxRow() - r0 + 1), after};
}

SPickEdit MakePaste(const CWeaveDoc& doc, int loopBody, const CSelection& selection,
                    const CCopyBuffer& copy, EPasteResult* result) {
    const CLoopBody& source = copy.m_copyBody;
    const CLoopBody& target = doc.GetLoopBody(loopBody);
    const int sourceCount = source.GetPickCount();
    const bool copied = sourceCount > 0 && copy.m_nCopyAnchorRow >= 0 &&
                        copy.m_nCopyAnchorRow < sourceCount && copy.m_nCopyEndRow >= 0 &&
                        copy.m_nCopyEndRow < sourceCount;
    if (!copied) {
        *result = EPasteResult::NothingCopied;
        return {nullptr, selection};
    }
    CSelection after = selection;
    after.m_nEndCol = std::clamp(
        selection.m_nAnchorCol + (copy.m_nCopyEndCol - copy.m_nCopyAnchorCol), 0, kLastColumn);
    after.m_nEndRow =
        std::clamp(selection.m_nAnchorRow + (copy.m_nCopyEndRow - copy.m_nCopyAnchorRow), 0,
                   std::max(0, target.GetPickCount() - 1));

    const int c0 = std::min(copy.m_nCopyAnchorCol, copy.m_nCopyEndCol);
    const int c1 = std::max(copy.m_nCopyAnchorCol, copy.m_nCopyEndCol);
    const int r0 = std::min(copy.m_nCopyAnchorRow, copy.m_nCopyEndRow);
    const int r1 = std::max(copy.m_nCopyAnchorRow, copy.m_nCopyEndRow);
    const bool targetValues = selection.m_nAnchorCol >= kFirstValueColumn;
    if ((c0 >= kFirstValueColumn) != targetValues) {
        *result = EPasteResult::Mismatch;
        return {nullptr, after};
    }
    *result = EPasteResult::Pasted;
    // Source cell (j, i) lands on (anchor col + j - c0, anchor row + i - r0); keep the sources
    // that lie in the region and whose targets lie in the picks and in the region: a copy that
    // spans channels and values gives only its cells of the region it begins in.
    const int regionFirst = targetValues ? kFirstValueColumn : 0;
    const int regionLast = targetValues ? kLastColumn : kFirstValueColumn - 1;
    const int dc = selection.m_nAnchorCol - c0;
    const int dr = selection.m_nAnchorRow - r0;
    const int j0 = std::max({c0, regionFirst, regionFirst - dc});
    const int j1 = std::min({c1, regionLast, regionLast - dc});
    const int i0 = std::max(r0, -dr);
    const int i1 = std::min(r1, target.GetPickCount() - 1 - dr);
    if (j0 > j1 || i0 > i1)
        return {nullptr, after};
    return {MakeSetArea(doc, loopBody, {j0 + dc, i0 + dr, j1 + dc, i1 + dr},
                        ReadArea(source, {j0, i0, j1, i1})),
            after};
}

EditOperationPtr MakeReplaceLoopBodies(const CWeaveDoc& doc, std::vector<CLoopBody> loopBodies) {
    if (loopBodies == doc.m_loopBodies)
        return nullptr;
    return std::make_unique<CExchangeLoopBodies>(std::move(loopBodies), doc.m_loopBodies.empty());
}
