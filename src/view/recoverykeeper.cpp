#include "view/recoverykeeper.h"

#include "download/downloadlog.h"

CRecoveryKeeper::CRecoveryKeeper(CDocSession& session, const std::filesystem::path& folder)
    : m_session(session), m_pDoc(session.GetDoc()) {
    if (!folder.empty())
        m_copy = CRecoveryCopy::Claim(folder);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteNow(); });
    m_session.AddListener(*this);
}

CRecoveryKeeper::~CRecoveryKeeper() {
    m_session.RemoveListener(*this);
    if (m_copy)
        m_copy->Discard();
}

bool CRecoveryKeeper::WriteNow() {
    m_timer.stop();
    const CWeaveDoc* doc = m_session.GetDoc();
    if (!m_copy || !doc || !doc->IsModified())
        return false;
    if (!m_copy->Write(*doc, m_session.GetDisplayName(), CurrentUtcTime()))
        return true;
    // A full disk, say: tried again, the changes are still in the editor.
    m_timer.start(kDelayMs);
    return false;
}

void CRecoveryKeeper::OnDocumentChanged() {
    if (!m_copy)
        return;
    const CWeaveDoc* doc = m_session.GetDoc();
    // Saved, back at the state saved, closed or replaced: the copy holds nothing to keep.
    if (!doc || !doc->IsModified() || doc != m_pDoc) {
        m_timer.stop();
        m_copy->Remove();
    }
    m_pDoc = doc;
    if (!doc || !doc->IsModified())
        return;
    if (!m_timer.isActive())
        m_pending.start();
    if (m_pending.elapsed() + kDelayMs <= kLongestDelayMs)
        m_timer.start(kDelayMs);
}
