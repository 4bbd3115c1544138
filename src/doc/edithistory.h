// The undo history of the open document: its document operations, bounded in steps and in the
// bytes the steps keep, with the state last saved.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "doc/editoperations.h"

class CEditHistory {
public:
    static constexpr int kMaxSteps = 1000;
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    // `maxBytes` is for tests; the oldest steps go first once either bound is passed.
    explicit CEditHistory(std::size_t maxBytes = kMaxBytes);

    // Applies the edit to the document and makes it the newest step; the steps that were undone
    // are dropped. An edit that continues the newest step (CEditOperation::MergeWith) joins it,
    // unless that step is the state last saved.
    void Push(CWeaveDoc& doc, EditOperationPtr edit);
    bool CanUndo() const { return m_nApplied > 0; }
    bool CanRedo() const { return m_nApplied < m_steps.size(); }
    // Takes back the newest step (makes the next undone one again) and says where it shows;
    // nothing when there is no step.
    std::optional<SEditPlace> Undo(CWeaveDoc& doc);
    std::optional<SEditPlace> Redo(CWeaveDoc& doc);

    // A new document, or none: no steps, and the state now is the saved one.
    void Clear();
    // The document was saved as it is now.
    void MarkSaved() { m_saved = m_nApplied; }
    // No state is the saved one until the next save (a document imported from another format).
    void MarkUnsaved() { m_saved.reset(); }
    // Undo and redo have led back to the state last saved.
    bool IsAtSavedState() const { return m_saved == m_nApplied; }

    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    std::size_t GetByteCount() const { return m_nBytes; }

private:
    void DropOldestOverBounds();

    std::deque<EditOperationPtr> m_steps;
    // The steps applied now: m_steps[0, m_nApplied); the rest were undone.
    std::size_t m_nApplied = 0;
    // How many steps were applied when the document was saved; none when no state is saved.
    std::optional<std::size_t> m_saved = 0;
    std::size_t m_nBytes = 0;
    std::size_t m_nMaxBytes;
};
