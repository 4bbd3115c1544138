/*
 * Lists the findings of a program check and reports the selected one through a callback. Row n of
 * the list is m_findings[n], which SetFindings keeps true by replacing both together.
 */
#include "view/dlgcheck.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "res/texts.h"
#include "view/checkfindings.h"

CDlgCheck::CDlgCheck(std::function<void(const SCheckFinding&)> onChosen,
                     std::function<void()> onLoomSetup, QWidget* owner)
    : QDialog(owner), m_onChosen(std::move(onChosen)) {
    setWindowTitle(ui::Tr(ui::kCheckCaption));
    resize(560, 360);
    m_btnLoomSetup.setText(ui::Tr(ui::kLoomSetupCommand));
    m_btnClose.setText(ui::Tr(ui::kCheckClose));
    connect(&m_btnLoomSetup, &QPushButton::clicked, this, std::move(onLoomSetup));
    connect(&m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Fires for the keyboard as well as the mouse; row -1 means no current row and is ignored.
    connect(&m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < m_findings.size())
            m_onChosen(m_findings[static_cast<std::size_t>(row)]);
    });
    // Has no parent yet; addLayout below hands it to the dialog's layout.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&m_btnLoomSetup);
    buttons->addStretch(1);
    buttons->addWidget(&m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_summary);
    layout->addWidget(&m_list, 1);
    layout->addLayout(buttons);
}

void CDlgCheck::SetFindings(std::vector<SCheckFinding> findings) {
    m_findings = std::move(findings);
    // Clearing and refilling can change the current row; with the signals blocked m_onChosen isn't
    // called for a finding that the user didn't choose.
    const QSignalBlocker block(m_list);
    m_list.clear();
    for (const SCheckFinding& finding : m_findings)
        m_list.addItem(FindingLine(finding));
    m_summary.setText(m_findings.empty() ? ui::Tr(ui::kCheckNothingFound)
                                         : ui::Tr(ui::kCheckFindingCount).arg(m_findings.size()));
}
