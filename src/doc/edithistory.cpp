/*
 * Keeps edits in one row with a cursor: steps before m_nApplied are in the document, the rest were
 * taken back. Push cuts off that rest, while Undo and Redo move the cursor by one and run the step
 * it passes. The saved state is a cursor position too, so whatever shortens the row must correct
 * it.
 */
#include "doc/edithistory.h"

#include <utility>

#include "doc/weavedoc.h"

CEditHistory::CEditHistory(std::size_t maxBytes) : m_nMaxBytes(maxBytes) {}

void CEditHistory::Push(CWeaveDoc& doc, EditOperationPtr edit) {
    edit->Apply(doc);
    while (m_steps.size() > m_nApplied) {
        m_nBytes -= m_steps.back()->GetSize();
        m_steps.pop_back();
    }
    // Saved at 5 steps and undone to 3, the new edit replaces steps 4 and 5, so the saved state
    // can't be reached again.
    if (m_saved && *m_saved > m_nApplied)
        m_saved.reset();
    if (!m_steps.empty() && m_saved != m_nApplied) {
        CEditOperation& newest = *m_steps.back();
        const std::size_t size = newest.GetSize();
        if (newest.MergeWith(*edit)) {
            m_nBytes += newest.GetSize() - size;
            DropOldestOverBounds();
            return;
        }
    }
    m_nBytes += edit->GetSize();
    m_steps.push_back(std::move(edit));
    ++m_nApplied;
    DropOldestOverBounds();
}

std::optional<SEditPlace> CEditHistory::Undo(CWeaveDoc& doc) {
    if (!CanUndo())
        return std::nullopt;
    CEditOperation& step = *m_steps[--m_nApplied];
    step.Revert(doc);
    return step.GetPlace(false);
}

std::optional<SEditPlace> CEditHistory::Redo(CWeaveDoc& doc) {
    if (!CanRedo())
        return std::nullopt;
    CEditOperation& step = *m_steps[m_nApplied++];
    step.Apply(doc);
    return step.GetPlace(true);
}

void CEditHistory::Clear() {
    m_steps.clear();
    m_nApplied = 0;
    m_saved = 0;
    m_nBytes = 0;
}

// Right after a push nothing is undone; the newest step stays even when it alone is over the
// bytes.
void CEditHistory::DropOldestOverBounds() {
    std::size_t dropped = 0;
    while (m_steps.size() > 1 &&
           (m_steps.size() > static_cast<std::size_t>(kMaxSteps) || m_nBytes > m_nMaxBytes)) {
        m_nBytes -= m_steps.front()->GetSize();
        m_steps.pop_front();
        ++dropped;
    }
    m_nApplied -= dropped;
    // With 2 steps dropped, a saved position of 5 becomes 3 and 2 becomes 0, but 1 is beyond
    // undo's reach.
    if (m_saved)
        m_saved = *m_saved >= dropped ? std::optional(*m_saved - dropped) : std::nullopt;
}
