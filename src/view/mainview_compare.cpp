// The main view's comparison of the open program with a file or with the chip.
#include "view/mainview.h"

#include <QFileInfo>

#include "doc/programdiff.h"
#include "doc/programformat.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/dlgdownload.h"
#include "view/editorbridge.h"
#include "view/pathtext.h"

void CMainView::OnCompareWithFile() {
    if (!Doc() || !m_prompt->GetOpenPath(this, m_strCompareName))
        return;
    CWeaveDoc other;
    CReason error;
    if (!LoadProgramFile(PathFromQString(m_strCompareName), other, error)) {
        m_prompt->ShowError(
            this, ui::Tr(ui::kCompareReadFailed).arg(m_strCompareName, ui::TrReason(error)),
            ui::Tr(ui::kCompareCaption));
        return;
    }
    ShowComparison(other, QFileInfo(m_strCompareName).fileName());
}

// The download dialog reads the chip on its worker, with the read's progress and its abort; a
// read that ends whole closes it and is compared. A read that fails or is aborted says why in the
// dialog, and nothing is compared. The dialog gets no image: opened to compare, it writes nothing.
void CMainView::OnCompareWithChip() {
    if (!Doc())
        return;
    const SEditorBridge editor = GetEditorBridge();
    CDlgDownload dialog(editor.bridge, editor.refusal, {}, DialogOwner());
    dialog.setWindowTitle(ui::Tr(ui::kCompareCaption));
    // Read again, after a failure or with another chip type, it compares as well.
    dialog.GetReadAction().setText(ui::Tr(ui::kCompareChip));
    const auto image = ExecDownloadDialog(dialog, true);
    CWeaveDoc chip;
    if (image && chip.ReadImage(*image))
        ShowComparison(chip, ui::Tr(ui::kCompareChipName));
}

void CMainView::ShowComparison(const CWeaveDoc& other, const QString& name) {
    const SProgramDiff diff = ComparePrograms(Doc()->m_loopBodies, other.m_loopBodies, 1);
    m_comparedPicks.clear();
    const std::vector<std::vector<std::size_t>> marked =
        DifferingPicksOfA(Doc()->m_loopBodies, other.m_loopBodies);
    for (std::size_t body = 0; body < marked.size(); ++body)
        for (const std::size_t pick : marked[body])
            m_comparedPicks.insert(&Doc()->m_loopBodies[body].m_picks[pick]);
    GetPanel().viewport()->update();
    const QString caption = ui::Tr(ui::kCompareCaption);
    if (diff.Equal()) {
        m_prompt->ShowInformation(this, ui::Tr(ui::kCompareEqual).arg(name), caption);
        return;
    }
    m_prompt->ShowInformation(this,
                              ui::Tr(ui::kCompareDiffers)
                                  .arg(name)
                                  .arg(diff.loopBodiesAdded)
                                  .arg(diff.loopBodiesRemoved)
                                  .arg(diff.loopBodiesChanged)
                                  .arg(diff.picksChanged),
                              caption);
}
