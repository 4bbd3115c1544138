// The six pick operations of the main view on the grid's selection and copy buffer.
#include <algorithm>

#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"

namespace {

constexpr int kFirstValueColumn = CPickRow::kChannelCount;
constexpr int kLastColumn = CPickRow::kCellCount - 1;

bool InValueRegion(int column) {
    return column >= kFirstValueColumn;
}

bool RowsInside(const CLoopBody& body, int rowA, int rowB) {
    const int count = body.GetPickCount();
    return rowA >= 0 && rowA < count && rowB >= 0 && rowB < count;
}

} // namespace

bool CMainView::CanAppendPick() const {
    return m_panel->GetCurLoopBody() != nullptr;
}

bool CMainView::CanInsertPick() const {
    return m_panel->GetCurLoopBody() != nullptr;
}

bool CMainView::CanEraseSelection() const {
    const CLoopBody* body = m_panel->GetCurLoopBody();
    return body && body->GetPickCount() > 0;
}

bool CMainView::CanDeleteSelectedPicks() const {
    return CanEraseSelection();
}

bool CMainView::CanCopySelection() const {
    return CanEraseSelection();
}

bool CMainView::CanPaste() const {
    const CMainPanel& p = *m_panel;
    return CanEraseSelection() && p.m_copyBody.GetPickCount() > 0 && p.m_nCopyAnchorCol >= 0 &&
           p.m_nCopyEndCol < CPickRow::kCellCount && p.m_nCopyAnchorRow >= 0 &&
           p.m_nCopyEndRow < p.m_copyBody.GetPickCount();
}

void CMainView::EndPickOperation(bool updateRanges) {
    if (g_pDoc)
        MarkModified();
    if (updateRanges)
        m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(false);
    m_panel->setFocus();
    UpdateCommandStates();
}

void CMainView::OnAppendPick() {
    if (CLoopBody* body = m_panel->GetCurLoopBody())
        body->AppendPick();
    EndPickOperation(true);
}

void CMainView::OnInsertPick() {
    CMainPanel& p = *m_panel;
    if (CLoopBody* body = p.GetCurLoopBody()) {
        const int i = std::min(p.m_nAnchorRow, p.m_nEndRow);
        // A selection left beyond the last pick by a shorter pick count appends.
        body->InsertPick(std::clamp(i, 0, body->GetPickCount()));
        if (i > 0) {
            p.m_nAnchorRow = i + 1;
            p.m_nEndRow = i + 1;
        }
    }
    EndPickOperation(true);
}

void CMainView::OnEraseSelection() {
    CMainPanel& p = *m_panel;
    CLoopBody* body = p.GetCurLoopBody();
    if (body && RowsInside(*body, p.m_nAnchorRow, p.m_nEndRow)) {
        const int c0 = std::max(0, std::min(p.m_nAnchorCol, p.m_nEndCol));
        const int c1 = std::min(kLastColumn, std::max(p.m_nAnchorCol, p.m_nEndCol));
        const int r0 = std::min(p.m_nAnchorRow, p.m_nEndRow);
        const int r1 = std::max(p.m_nAnchorRow, p.m_nEndRow);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                body->GetPick(r).m_data[static_cast<std::size_t>(c)] = 0;
    }
    EndPickOperation(true);
}

void CMainView::OnDeleteSelectedPicks() {
    CMainPanel& p = *m_panel;
    CLoopBody* body = p.GetCurLoopBody();
    if (body && RowsInside(*body, p.m_nAnchorRow, p.m_nEndRow)) {
        const int r0 = std::min(p.m_nAnchorRow, p.m_nEndRow);
        body->ErasePicks(r0, std::max(p.m_nAnchorRow, p.m_nEndRow));
        if (r0 > 0) {
            p.m_nAnchorRow = r0 - 1;
            p.m_nEndRow = r0 - 1;
        }
    }
    EndPickOperation(true);
}

void CMainView::OnCopySelection() {
    CMainPanel& p = *m_panel;
    if (const CLoopBody* body = p.GetCurLoopBody()) {
        p.m_copyBody = *body;
        p.m_nCopyAnchorCol = p.m_nAnchorCol;
        p.m_nCopyAnchorRow = p.m_nAnchorRow;
        p.m_nCopyEndCol = p.m_nEndCol;
        p.m_nCopyEndRow = p.m_nEndRow;
    }
    m_panel->setFocus();
    UpdateCommandStates();
}

void CMainView::OnPaste() {
    CMainPanel& p = *m_panel;
    CLoopBody* target = p.GetCurLoopBody();
    const CLoopBody& source = p.m_copyBody;
    const int sourceCount = source.GetPickCount();
    const bool copied = sourceCount > 0 && p.m_nCopyAnchorRow >= 0 &&
                        p.m_nCopyAnchorRow < sourceCount && p.m_nCopyEndRow >= 0 &&
                        p.m_nCopyEndRow < sourceCount;
    if (target && copied) {
        const int c0 = std::min(p.m_nCopyAnchorCol, p.m_nCopyEndCol);
        const int c1 = std::max(p.m_nCopyAnchorCol, p.m_nCopyEndCol);
        const int r0 = std::min(p.m_nCopyAnchorRow, p.m_nCopyEndRow);
        const int r1 = std::max(p.m_nCopyAnchorRow, p.m_nCopyEndRow);
        const bool targetValues = InValueRegion(p.m_nAnchorCol);
        if (InValueRegion(c0) != targetValues) {
            m_prompt->ShowError(this, texts::kPasteMismatchText, texts::kPasteErrorCaption);
        } else {
            const int regionFirst = targetValues ? kFirstValueColumn : 0;
            const int regionLast = targetValues ? kLastColumn : kFirstValueColumn - 1;
            for (int i = r0; i <= r1; ++i) {
                const int row = p.m_nAnchorRow + (i - r0);
                if (row < 0 || row >= target->GetPickCount())
                    continue;
                for (int j = std::max(c0, 0); j <= std::min(c1, kLastColumn); ++j) {
                    const int column = p.m_nAnchorCol + (j - c0);
                    if (column < regionFirst || column > regionLast)
                        continue;
                    target->GetPick(row).m_data[static_cast<std::size_t>(column)] =
                        source.GetPick(i).m_data[static_cast<std::size_t>(j)];
                }
            }
        }
        p.m_nEndCol =
            std::clamp(p.m_nAnchorCol + (p.m_nCopyEndCol - p.m_nCopyAnchorCol), 0, kLastColumn);
        p.m_nEndRow = std::clamp(p.m_nAnchorRow + (p.m_nCopyEndRow - p.m_nCopyAnchorRow), 0,
                                 std::max(0, target->GetPickCount() - 1));
    }
    EndPickOperation(false);
}
