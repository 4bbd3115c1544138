// The editor's recovery copy of the open program: kept while the program has unsaved changes,
// written a short while after the last change and removed once the changes are saved or dropped.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "doc/docsession.h"
#include "doc/recovery.h"

class CRecoveryKeeper final : public QObject, private IDocSessionListener {
public:
    // The copy is written this long after the last change...
    static constexpr int kDelayMs = 10000;
    // ...and at the latest this long after the first change it does not hold yet, so that
    // steady editing is not kept from it.
    static constexpr int kLongestDelayMs = 60000;

    // Claims this process's copy in `folder`; without a folder, or one that cannot be locked,
    // nothing is kept.
    CRecoveryKeeper(CDocSession& session, const std::filesystem::path& folder);
    // The end of a run that asked about every unsaved change: the copy goes.
    ~CRecoveryKeeper() override;

    // Writes the copy now if the document has unsaved changes, as the timer does; true when the
    // copy holds them.
    bool WriteNow();
    bool IsWritePending() const { return m_timer.isActive(); }

private:
    void OnDocumentChanged() override;

    CDocSession& m_session;
    std::unique_ptr<CRecoveryCopy> m_copy;
    QTimer m_timer;
    // Since the first change the copy does not hold.
    QElapsedTimer m_pending;
    const CWeaveDoc* m_pDoc = nullptr;
};
