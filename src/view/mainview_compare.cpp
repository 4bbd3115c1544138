// The main view's comparison of the open program with a file or with the chip.
#include "view/mainview.h"

#include <QApplication>
#include <QFileInfo>
#include <string>
#include <vector>

#include "doc/programdiff.h"
#include "doc/programformat.h"
#include "download/chipreader.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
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

// The chip is read on this thread, as briefly as a read takes: a comparison waits for it anyway.
void CMainView::OnCompareWithChip() {
    if (!Doc())
        return;
    const QString chip = ui::Tr(ui::kCompareChipName);
    const auto fail = [&](const QString& reason) {
        m_prompt->ShowError(this, ui::Tr(ui::kCompareReadFailed).arg(chip, reason),
                            ui::Tr(ui::kCompareCaption));
    };
    const SEditorBridge editor = GetEditorBridge();
    if (!editor.refusal.empty())
        return fail(QString::fromStdString(editor.refusal));
    if (editor.bridge.OpenDevice(0) == kNoDevice) {
        const CReason reason = editor.bridge.LastError();
        return fail(reason.IsEmpty() ? ui::Tr(ui::kDownloadNotConnected) : ui::TrReason(reason));
    }
    std::vector<std::uint8_t> image;
    CReason error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = ReadImageFromChip(editor.bridge, m_nChipType, image, error);
    QApplication::restoreOverrideCursor();
    editor.bridge.CloseDevice(0);
    CWeaveDoc other;
    EImageError why = EImageError::None;
    if (read && !other.ReadImage(image, &why))
        error = ReasonAbout(texts::kCliChipProgramDamaged, DescribeImageError(why));
    if (!error.IsEmpty())
        return fail(ui::TrReason(error));
    ShowComparison(other, chip);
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
        m_prompt->ShowWarning(this, ui::Tr(ui::kCompareEqual).arg(name), caption);
        return;
    }
    m_prompt->ShowWarning(this,
                          ui::Tr(ui::kCompareDiffers)
                              .arg(name)
                              .arg(diff.loopBodiesAdded)
                              .arg(diff.loopBodiesRemoved)
                              .arg(diff.loopBodiesChanged)
                              .arg(diff.picksChanged),
                          caption);
}
