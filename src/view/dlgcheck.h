// Every finding of the program check in a list; choosing one calls back with it, so that the
// view selects its pick. The loom setup is a button away.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <vector>

#include "loom/programcheck.h"

class CDlgCheck : public QDialog {
    Q_OBJECT

public:
    CDlgCheck(std::function<void(const SCheckFinding&)> onChosen, std::function<void()> onLoomSetup,
              QWidget* owner);

    // Shows these findings in place of the ones before.
    void SetFindings(std::vector<SCheckFinding> findings);

    QListWidget& GetList() { return m_list; }
    QLabel& GetSummary() { return m_summary; }
    QPushButton& GetLoomSetupButton() { return m_btnLoomSetup; }

private:
    std::function<void(const SCheckFinding&)> m_onChosen;
    std::vector<SCheckFinding> m_findings;
    QLabel m_summary;
    QListWidget m_list;
    QPushButton m_btnLoomSetup;
    QPushButton m_btnClose;
};
