/*
 * Keeps a document and its undo history in step, and calls the listeners last, once both are up to
 * date. Replacing or closing the document also clears the history, so a step is never run on a
 * document it was not made for. Pushing, marking and asking for the display name need an open
 * document; Undo and Redo do nothing without one.
 */
#include "doc/docsession.h"

#include <algorithm>
#include <utility>

void CDocSession::New(std::int32_t initLoopCount, std::int32_t initWeiCount) {
    g_pDoc.reset();
    g_pDoc = std::make_unique<CWeaveDoc>();
    g_pDoc->m_nInitLoopCount = initLoopCount;
    g_pDoc->m_nInitWeiCount = initWeiCount;
    g_pDoc->AppendLoopBody(g_pDoc->MakeNewLoopBody());
    // Counted before Notify, so a listener that asks for the display name gets the new number.
    ++m_nUntitledCount;
    m_history.Clear();
    Notify();
}

void CDocSession::Open(std::unique_ptr<CWeaveDoc> doc, bool keepsSavedState) {
    g_pDoc = std::move(doc);
    m_history.Clear();
    // Has to follow Clear, which declares the empty history saved.
    if (!keepsSavedState)
        m_history.MarkUnsaved();
    Notify();
}

void CDocSession::Close() {
    g_pDoc.reset();
    m_history.Clear();
    Notify();
}

void CDocSession::Push(EditOperationPtr edit) {
    m_history.Push(*g_pDoc, std::move(edit));
    MarkModified();
}

void CDocSession::MarkModified() {
    g_pDoc->SetModified(true);
    Notify();
}

std::optional<SEditPlace> CDocSession::Undo() {
    return Step(g_pDoc ? m_history.Undo(*g_pDoc) : std::nullopt);
}

std::optional<SEditPlace> CDocSession::Redo() {
    return Step(g_pDoc ? m_history.Redo(*g_pDoc) : std::nullopt);
}

std::optional<SEditPlace> CDocSession::Step(std::optional<SEditPlace> place) {
    if (place) {
        // Back at the saved state the document is as saved, whatever happened in between.
        g_pDoc->SetModified(!m_history.IsAtSavedState());
        Notify();
    }
    return place;
}

void CDocSession::MarkSaved() {
    g_pDoc->SetModified(false);
    m_history.MarkSaved();
    Notify();
}

std::filesystem::path CDocSession::GetDisplayName() const {
    return g_pDoc->GetDisplayName(m_nUntitledCount);
}

void CDocSession::RemoveListener(IDocSessionListener& listener) {
    std::erase(m_listeners, &listener);
}

void CDocSession::Notify() {
    for (IDocSessionListener* listener : m_listeners)
        listener->OnDocumentChanged();
}
