#include "view/edithistory.h"

#include <memory>
#include <utility>
#include <vector>

#include "doc/weavedoc.h"

// One step: a document operation, shared so that the stack can be rebuilt without it.
class CEditHistory::CCommand final : public QUndoCommand {
public:
    CCommand(std::shared_ptr<CEditOperation> edit, const bool& rebuilding)
        : m_edit(std::move(edit)), m_bRebuilding(rebuilding) {}

    void redo() override {
        // The first redo comes from push, after the edit was made.
        if (m_bPushed && !m_bRebuilding)
            m_edit->Apply(*g_pDoc);
        m_bPushed = true;
    }
    void undo() override {
        if (!m_bRebuilding)
            m_edit->Revert(*g_pDoc);
    }

    const std::shared_ptr<CEditOperation>& GetEdit() const { return m_edit; }

private:
    std::shared_ptr<CEditOperation> m_edit;
    const bool& m_bRebuilding;
    bool m_bPushed = false;
};

CEditHistory::CEditHistory(std::size_t maxBytes) : m_nMaxBytes(maxBytes) {
    m_stack.setUndoLimit(kMaxSteps);
}

const CEditHistory::CCommand& CEditHistory::CommandAt(int index) const {
    return *static_cast<const CCommand*>(m_stack.command(index));
}

void CEditHistory::Record(EditOperationPtr edit) {
    m_stack.push(new CCommand(std::move(edit), m_bRebuilding));
    DropOldestOverBudget();
}

std::optional<SEditPlace> CEditHistory::Undo() {
    if (!m_stack.canUndo())
        return std::nullopt;
    const std::shared_ptr<CEditOperation> edit = CommandAt(m_stack.index() - 1).GetEdit();
    m_stack.undo();
    return edit->GetPlace(false);
}

std::optional<SEditPlace> CEditHistory::Redo() {
    if (!m_stack.canRedo())
        return std::nullopt;
    const std::shared_ptr<CEditOperation> edit = CommandAt(m_stack.index()).GetEdit();
    m_stack.redo();
    return edit->GetPlace(true);
}

void CEditHistory::Clear() {
    m_stack.clear();
}

std::size_t CEditHistory::GetByteCount() const {
    std::size_t bytes = 0;
    for (int i = 0; i < m_stack.count(); ++i)
        bytes += CommandAt(i).GetEdit()->GetSize();
    return bytes;
}

// QUndoStack drops old steps only by count, so a history over its bytes is built again from its
// newest steps, without touching the document.
void CEditHistory::DropOldestOverBudget() {
    std::size_t bytes = GetByteCount();
    if (bytes <= m_nMaxBytes)
        return;
    // Right after a push the newest step is on top and nothing is undone.
    const int count = m_stack.count();
    int drop = 0;
    while (drop < count - 1 && bytes > m_nMaxBytes)
        bytes -= CommandAt(drop++).GetEdit()->GetSize();
    std::vector<std::shared_ptr<CEditOperation>> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(CommandAt(i).GetEdit());
    const int saved = m_stack.cleanIndex();

    m_bRebuilding = true;
    m_stack.clear();
    for (std::shared_ptr<CEditOperation>& edit : kept)
        m_stack.push(new CCommand(std::move(edit), m_bRebuilding));
    if (saved >= drop) {
        m_stack.setIndex(saved - drop);
        m_stack.setClean();
        m_stack.setIndex(m_stack.count());
    } else {
        m_stack.resetClean();
    }
    m_bRebuilding = false;
}
