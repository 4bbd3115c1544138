// The main view's loom setup and program check.
#include <QApplication>

#include "doc/weavedoc.h"
#include "grid/dlgloomsetup.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/checkfindings.h"
#include "view/dlgcheck.h"
#include "view/mainview.h"

namespace {

// The picks' channels, so that the whole pick shows selected.
constexpr int kLastChannelColumn = 39;

} // namespace

// The WIF ends live with the open document and the rest in m_loomSetup, so each call joins the
// two. The fall back to Straight changes only the returned copy: m_loomSetup still says Wif, and a
// document opened later with its own ends uses them.
SLoomSetup CMainView::GetLoomSetup() const {
    SLoomSetup setup = m_loomSetup;
    setup.wifEnds = Doc() ? Doc()->m_wifThreading : std::vector<std::uint32_t>{};
    if (setup.threading == EThreading::Wif && setup.wifEnds.empty())
        setup.threading = EThreading::Straight;
    return setup;
}

void CMainView::SetLoomSetup(const SLoomSetup& setup) {
    m_loomSetup = setup;
    // Cleared so that one document's ends never stay in the editor-wide setup; with no document
    // open they are dropped.
    m_loomSetup.wifEnds.clear();
    if (Doc())
        Doc()->m_wifThreading = setup.wifEnds;
}

bool CMainView::EditLoomSetup(QWidget* owner) {
    const SLoomSetup before = GetLoomSetup();
    CDlgLoomSetup dialog(before, owner);
    // The comparison is with the joined setup the dialog was given, so OK without a change stores
    // nothing and returns false.
    if (dialog.exec() != QDialog::Accepted || dialog.GetSetup() == before)
        return false;
    SetLoomSetup(dialog.GetSetup());
    return true;
}

void CMainView::ShowPick(int loopBody, int pick) {
    // One row across columns 0 to 39: pick 7 gives the area {0, 7, 39, 7}.
    ShowEditPlace({loopBody, true, {0, pick, kLastChannelColumn, pick}});
}

bool CMainView::ConfirmDownload() {
    if (!Doc())
        return true;
    const std::vector<SCheckFinding> findings = CheckProgram(Doc()->m_loopBodies, GetLoomSetup());
    return findings.empty() || m_prompt->AskYesNo(DialogOwner(), DownloadQuestion(findings),
                                                  ui::Tr(ui::kCheckDownloadCaption));
}

void CMainView::OnCheck() {
    if (!Doc())
        return;
    // A number still being typed must reach the document first, or the check would miss it.
    CommitGridInput();
    // The second callback needs the dialog that is still being constructed, so it captures this
    // pointer by reference; it must be set before exec().
    CDlgCheck* shown = nullptr;
    CDlgCheck dialog(
        [this](const SCheckFinding& finding) {
            // A finding without a pick shows its loop body alone, and one with neither index moves
            // nothing.
            if (finding.pick >= 0)
                ShowPick(finding.loopBody, finding.pick);
            else if (finding.loopBody >= 0)
                ShowEditPlace({finding.loopBody, false, {}});
        },
        [this, &shown] {
            if (EditLoomSetup(shown))
                shown->SetFindings(CheckProgram(Doc()->m_loopBodies, GetLoomSetup()));
        },
        DialogOwner());
    shown = &dialog;
    dialog.SetFindings(CheckProgram(Doc()->m_loopBodies, GetLoomSetup()));
    dialog.exec();
}
