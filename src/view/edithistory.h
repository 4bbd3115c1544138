// The undo history of the open document: its document operations on a QUndoStack, bounded in
// steps and in the bytes the steps keep.
#pragma once

#include <QUndoStack>
#include <cstddef>
#include <optional>

#include "doc/editoperations.h"

class CEditHistory {
public:
    static constexpr int kMaxSteps = 1000;
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    // `maxBytes` is for tests; the oldest steps go first once either bound is passed.
    explicit CEditHistory(std::size_t maxBytes = kMaxBytes);

    // An edit already applied to the current document (g_pDoc) becomes the newest step; the
    // steps that were undone are dropped.
    void Record(EditOperationPtr edit);
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    // Takes back the newest step (makes the next undone one again) on the current document and
    // says where it shows; nothing when there is no step.
    std::optional<SEditPlace> Undo();
    std::optional<SEditPlace> Redo();

    // A new document, or none: no steps, and the state now is the saved one.
    void Clear();
    // The document was saved as it is now.
    void MarkSaved() { m_stack.setClean(); }
    // No state is the saved one until the next save (a document imported from another format).
    void MarkUnsaved() { m_stack.resetClean(); }
    // Undo and redo have led back to the state last saved.
    bool IsAtSavedState() const { return m_stack.isClean(); }

    int GetStepCount() const { return m_stack.count(); }
    std::size_t GetByteCount() const;

private:
    class CCommand;
    const CCommand& CommandAt(int index) const;
    void DropOldestOverBudget();

    QUndoStack m_stack;
    std::size_t m_nMaxBytes;
    // While the stack is rebuilt its commands must not touch the document.
    bool m_bRebuilding = false;
};
