// The grid's selection and copy buffer: which cells of the current loop body an operation works on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "doc/weavedoc.h"

// Columns m_nC0..m_nC1 of picks m_nR0..m_nR1, corners included and in order.
struct SCellArea {
    int m_nC0 = 0;
    int m_nR0 = 0;
    int m_nC1 = 0;
    int m_nR1 = 0;

    int Width() const { return m_nC1 - m_nC0 + 1; }
    int Height() const { return m_nR1 - m_nR0 + 1; }
    bool operator==(const SCellArea&) const = default;
};

// Cells are addressed by column (a CPickRow cell index: 0..39 channels, 40..42 values) and row (a
// pick's position). The rectangle spans from the anchor to the end cell, both included; either
// corner may be the larger one, and either may lie outside the loop body's rows.
struct CSelection {
    int m_nAnchorCol = 0;
    int m_nAnchorRow = 0;
    int m_nEndCol = 0;
    int m_nEndRow = 0;

    static CSelection Cell(int column, int row) { return {column, row, column, row}; }

    int MinCol() const { return std::min(m_nAnchorCol, m_nEndCol); }
    int MaxCol() const { return std::max(m_nAnchorCol, m_nEndCol); }
    int MinRow() const { return std::min(m_nAnchorRow, m_nEndRow); }
    int MaxRow() const { return std::max(m_nAnchorRow, m_nEndRow); }
    bool IsAnchor(int column, std::int64_t row) const {
        return column == m_nAnchorCol && row == m_nAnchorRow;
    }
    bool Contains(int column, std::int64_t row) const {
        return column >= MinCol() && column <= MaxCol() && row >= MinRow() && row <= MaxRow();
    }
    // Both rows lie within 0..pickCount - 1.
    bool RowsInside(int pickCount) const {
        return m_nAnchorRow >= 0 && m_nAnchorRow < pickCount && m_nEndRow >= 0 &&
               m_nEndRow < pickCount;
    }
    // The selected cells of columns first..last, when both rows lie within the picks and the
    // selection takes in one of those columns.
    std::optional<SCellArea> CellsWithin(int pickCount, int first, int last) const {
        const int c0 = std::max(first, MinCol());
        const int c1 = std::min(last, MaxCol());
        if (!RowsInside(pickCount) || c0 > c1)
            return std::nullopt;
        return SCellArea{c0, MinRow(), c1, MaxRow()};
    }

    bool operator==(const CSelection&) const = default;
};

// A whole copy of the loop body that was current at the last copy and the selection at that
// moment, not normalised. It belongs to the grid, not to a document: it survives switching loop
// bodies and documents.
struct CCopyBuffer {
    CLoopBody m_copyBody;
    int m_nCopyAnchorCol = -1;
    int m_nCopyAnchorRow = -1;
    int m_nCopyEndCol = -1;
    int m_nCopyEndRow = -1;

    void Copy(const CLoopBody& body, const CSelection& selection) {
        m_copyBody = body;
        m_nCopyAnchorCol = selection.m_nAnchorCol;
        m_nCopyAnchorRow = selection.m_nAnchorRow;
        m_nCopyEndCol = selection.m_nEndCol;
        m_nCopyEndRow = selection.m_nEndRow;
    }
    // Something was copied that a paste can place: the copy has picks and the copied corners lie
    // within its cells.
    bool CanPaste() const {
        return m_copyBody.GetPickCount() > 0 && m_nCopyAnchorCol >= 0 &&
               m_nCopyEndCol < CPickRow::kCellCount && m_nCopyAnchorRow >= 0 &&
               m_nCopyEndRow < m_copyBody.GetPickCount();
    }
};
