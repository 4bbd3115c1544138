// The open document with what belongs to it: its history, its modified flag, the untitled counter
// and the parts of the window title; listeners hear of every change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "doc/edithistory.h"
#include "doc/editoperations.h"
#include "doc/weavedoc.h"

class IDocSessionListener {
public:
    // The document was edited, marked, saved, replaced or closed.
    virtual void OnDocumentChanged() = 0;

protected:
    ~IDocSessionListener() = default;
};

class CDocSession {
public:
    CDocSession() = default;
    CDocSession(const CDocSession&) = delete;
    CDocSession& operator=(const CDocSession&) = delete;

    // The current document, null while none is open. The session holds the process's one owning
    // reference to it.
    CWeaveDoc* GetDoc() const { return g_pDoc.get(); }
    const CEditHistory& GetHistory() const { return m_history; }

    // A new untitled document whose loop bodies get the presets, with its first loop body; the
    // untitled counter goes up by one.
    void New(std::int32_t initLoopCount, std::int32_t initWeiCount);
    // `doc` becomes the current document with an empty history. keepsSavedState: false for a
    // design imported from another format, which no state of the history has saved.
    void Open(std::unique_ptr<CWeaveDoc> doc, bool keepsSavedState);
    void Close();

    // Applies the edit to the current document as the newest step and marks the document.
    void Push(EditOperationPtr edit);
    // Marks the document modified without a step (a drag over cells that already were as it makes
    // them, a number that was already there).
    void MarkModified();
    // Takes back (makes again) a step and says where it shows; back at the state saved the
    // document is unmodified again.
    std::optional<SEditPlace> Undo();
    std::optional<SEditPlace> Redo();
    // The document was saved as it is now (to its path name).
    void MarkSaved();

    // The title's parts: the path, or "未命名N" with N the documents made by New so far.
    std::filesystem::path GetDisplayName() const;
    int GetUntitledCount() const { return m_nUntitledCount; }

    void AddListener(IDocSessionListener& listener) { m_listeners.push_back(&listener); }
    void RemoveListener(IDocSessionListener& listener);

private:
    std::optional<SEditPlace> Step(std::optional<SEditPlace> place);
    void Notify();

    std::unique_ptr<CWeaveDoc> g_pDoc;
    CEditHistory m_history;
    int m_nUntitledCount = 0;
    std::vector<IDocSessionListener*> m_listeners;
};
