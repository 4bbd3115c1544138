// The six pick operations of the main view on the grid's selection and copy buffer.
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"

// Appending and inserting need only a current loop body, which may be empty; the operations on a
// selection also need at least one pick in it.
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
    // An empty loop body refuses a paste even when the copy buffer is filled.
    return CanEraseSelection() && m_panel->GetCopyBuffer().CanPaste();
}

// The common end of the operations that edit picks. Paste passes false and so leaves the scroll
// ranges alone; the others pass true. It also runs when there is no current loop body, so the
// document is checked first.
void CMainView::EndPickOperation(bool updateRanges) {
    if (Doc())
        m_session.MarkModified();
    if (updateRanges)
        m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(false);
    m_panel->setFocus();
    UpdateCommandStates();
}

// Takes over the result of a Make function. GetSelection returns a reference, so the assignment
// changes the grid's own selection. An edit without an operation moves only the selection and
// leaves nothing to undo.
void CMainView::DoPickEdit(SPickEdit edit) {
    m_panel->GetSelection() = edit.m_selection;
    if (edit.m_op)
        m_session.Push(std::move(edit.m_op));
}

void CMainView::OnAppendPick() {
    // A negative index means no current loop body; the test comes before *Doc(), which needs an
    // open document.
    if (const int body = m_panel->GetCurLoopBodyIndex(); body >= 0)
        DoPickEdit(MakeAppendPick(*Doc(), body, m_panel->GetSelection()));
    EndPickOperation(true);
}

void CMainView::OnInsertPick() {
    if (const int body = m_panel->GetCurLoopBodyIndex(); body >= 0)
        DoPickEdit(MakeInsertPick(*Doc(), body, m_panel->GetSelection()));
    EndPickOperation(true);
}

void CMainView::OnEraseSelection() {
    if (const int body = m_panel->GetCurLoopBodyIndex(); body >= 0)
        DoPickEdit(MakeEraseSelection(*Doc(), body, m_panel->GetSelection()));
    EndPickOperation(true);
}

void CMainView::OnDeleteSelectedPicks() {
    if (const int body = m_panel->GetCurLoopBodyIndex(); body >= 0)
        DoPickEdit(MakeDeletePicks(*Doc(), body, m_panel->GetSelection()));
    EndPickOperation(true);
}

// Copying leaves the program as it is, so it does not go through EndPickOperation: the document is
// not marked modified and the selection stays.
void CMainView::OnCopySelection() {
    if (const CLoopBody* body = m_panel->GetCurLoopBody())
        m_panel->GetCopyBuffer().Copy(*body, m_panel->GetSelection());
    m_panel->setFocus();
    // A newly filled buffer can make CanPaste true, so the commands are updated here too.
    UpdateCommandStates();
}

void CMainView::OnPaste() {
    if (const int body = m_panel->GetCurLoopBodyIndex(); body >= 0) {
        EPasteResult result = EPasteResult::Pasted;
        SPickEdit edit =
            MakePaste(*Doc(), body, m_panel->GetSelection(), m_panel->GetCopyBuffer(), &result);
        // On a mismatch the message comes first, and the edit is still handed on: its selection is
        // applied, and nothing is pushed if it holds no operation.
        if (result == EPasteResult::Mismatch)
            m_prompt->ShowError(this, ui::Tr(ui::kPasteMismatchText),
                                ui::Tr(ui::kPasteErrorCaption));
        DoPickEdit(std::move(edit));
    }
    EndPickOperation(false);
}
