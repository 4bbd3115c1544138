// The document lifecycle of the main view: new, open, save, close, the save question and the title.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>

#include "controls/zemboedit.h"
#include "doc/programformat.h"
#include "doc/recovery.h"
#include "doc/safefile.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/recoverykeeper.h"

bool CMainView::CanSaveDocument() const {
    return Doc() && (Doc()->IsModified() || Doc()->IsUntitled());
}

bool CMainView::CanSaveDocumentAs() const {
    return Doc() != nullptr;
}

bool CMainView::CanCloseDocument() const {
    return Doc() != nullptr;
}

void CMainView::CommitGridInput() {
    // Buttons never take the focus, so without this the input would commit only after the
    // command, into whatever loop body or document is current by then.
    for (const CZemboFloatInput* input :
         {&m_panel->m_inputLoopCount, &m_panel->m_inputPickCount, &m_panel->m_inputValue})
        if (input->IsEditing())
            m_panel->setFocus(Qt::OtherFocusReason);
}

bool CMainView::QueryCloseDocument() {
    CommitGridInput();
    if (!Doc() || !Doc()->IsModified())
        return true;
    switch (m_prompt->AskSaveChanges(this)) {
    case IUserPrompt::EAnswer::Yes:
        return OnSaveDocument();
    case IUserPrompt::EAnswer::No:
        return true;
    case IUserPrompt::EAnswer::Cancel:
        break;
    }
    return false;
}

void CMainView::KeepRecoveryCopies(const std::filesystem::path& folder) {
    m_recovery.reset();
    m_recovery = std::make_unique<CRecoveryKeeper>(m_session, folder);
}

bool CMainView::WriteRecoveryCopy() {
    return m_recovery && m_recovery->WriteNow();
}

namespace {

// The copy's time in the user's time zone; as written where it is no time.
QString LocalTimeText(const std::string& utc) {
    const QString text = QString::fromStdString(utc);
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : text;
}

} // namespace

bool CMainView::OfferRecovery(std::vector<CRecoveryCopy> copies) {
    for (CRecoveryCopy& copy : copies) {
        auto doc = std::make_unique<CWeaveDoc>();
        SRecoveryInfo info;
        CReason reason;
        if (!copy.Read(*doc, info, reason)) {
            m_prompt->ShowError(this,
                                ui::Tr(ui::kRecoveryDamagedText) + QStringLiteral("\n\n") +
                                    ui::TrReason(reason),
                                ui::Tr(ui::kRecoveryCaption));
            copy.Discard();
            continue;
        }
        const QString question =
            ui::Tr(ui::kRecoveryQuestionText)
                .arg(QStringFromPath(info.displayName), LocalTimeText(info.time));
        if (!m_prompt->AskYesNo(this, question, ui::Tr(ui::kRecoveryCaption))) {
            copy.Discard();
            continue;
        }
        // Unsaved from the start: no step of its history is the file's state.
        m_session.Open(std::move(doc), false);
        RefreshAfterDocumentChange();
        // The changes are in this editor's copy before the other one goes; where they cannot be,
        // the other stays for the next start.
        if (WriteRecoveryCopy())
            copy.Discard();
        return true;
    }
    return false;
}

bool CMainView::OnNewDocument() {
    if (!QueryCloseDocument())
        return false;
    m_session.New(m_nInitLoopCount, m_nInitWeiCount);
    RefreshAfterDocumentChange();
    return true;
}

bool CMainView::OpenDocument(const QString& path) {
    return OpenDocument(PathFromQString(path));
}

bool CMainView::OpenDocument(const std::filesystem::path& path) {
    if (!QueryCloseDocument())
        return false;
    // Read beside the current document, which stays when the file cannot be read.
    auto doc = std::make_unique<CWeaveDoc>();
    // Any other name is read as a program image.
    const IProgramFormat& programImage = GetProgramFormat(kProgramFormats[0]);
    const auto format = ProgramFormatFromPath(path).value_or(kProgramFormats[0]);
    const bool keepsPath = GetProgramFormat(format).KeepsPath();
    CReason error;
    if (LoadProgramFile(path, format, *doc, error)) {
        NoteRecentFile(path);
        if (keepsPath) {
            doc->SetPathName(path);
            doc->SetModified(false);
        }
        // An imported design stays untitled and unsaved, so that saving it never overwrites its
        // source; the save dialog proposes the source's name as a program file.
        m_session.Open(std::move(doc), keepsPath);
        RefreshAfterDocumentChange();
        if (!keepsPath) {
            const QFileInfo source(QStringFromPath(path));
            m_strSaveName = source.dir().filePath(source.completeBaseName() + u'.' +
                                                  QString::fromUtf8(programImage.GetName()));
            OfferToPack();
        }
        return true;
    }
    // The document as it was stays; with none open before, none is open now, as the view shows.
    // A design from another program also says what in it cannot be woven.
    QString text = ui::Tr(ui::kReadErrorText);
    if (!keepsPath)
        text += QStringLiteral("\n\n") + ui::TrReason(error);
    m_prompt->ShowError(this, text, ui::Tr(ui::kReadErrorCaption));
    return false;
}

bool CMainView::OnSaveDocument() {
    if (!Doc())
        return false;
    if (Doc()->IsUntitled()) {
        if (!m_prompt->GetSavePath(this, m_strSaveName))
            return false;
        return SaveDocumentAs(m_strSaveName);
    }
    if (!SaveTo(Doc()->GetPathName()))
        return false;
    RefreshAfterSave();
    return true;
}

bool CMainView::SaveDocumentAs(const QString& path) {
    if (!Doc())
        return false;
    const std::filesystem::path file = PathFromQString(path);
    const auto format = ProgramFormatFromPath(file);
    if (format && !GetProgramFormat(*format).KeepsPath())
        return ExportDocument(file, *format);
    if (!SaveTo(file))
        return false;
    Doc()->SetPathName(file);
    RefreshAfterSave();
    return true;
}

bool CMainView::SaveTo(const std::filesystem::path& path) {
    SSaveResult result;
    const bool saved = Doc()->SaveFile(path, &result);
    ShowSaveResult(saved, result);
    if (saved)
        NoteRecentFile(path);
    return saved;
}

bool CMainView::ExportDocument(const std::filesystem::path& file, EProgramFormat format) {
    std::vector<std::uint8_t> bytes;
    CReason error;
    if (!GetProgramFormat(format).Write(*Doc(), bytes, error)) {
        m_prompt->ShowError(
            this, ui::Tr(ui::kExportErrorText) + QStringLiteral("\n\n") + ui::TrReason(error),
            ui::Tr(ui::kSaveErrorCaption));
        return false;
    }
    SSaveResult result;
    const bool saved = ReplaceFileContents(file, bytes, &result);
    ShowSaveResult(saved, result, true);
    if (!saved)
        return false;
    NoteRecentFile(file);
    const CReason losses = GetProgramFormat(format).DescribeLosses(*Doc());
    if (!losses.IsEmpty())
        m_prompt->ShowWarning(
            this, ui::Tr(ui::kExportLossesText) + QStringLiteral("\n\n") + ui::TrReason(losses),
            ui::Tr(ui::kExportLossesCaption));
    return true;
}

bool CMainView::OnCloseDocument() {
    if (!QueryCloseDocument())
        return false;
    m_session.Close();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    RefreshLoopBodyList();
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_list->setFocus();
    return true;
}

void CMainView::ShowSaveResult(bool saved, const SSaveResult& result, bool exported) {
    if (saved) {
        // The program is on disk: a notice, under a caption that does not say the save failed.
        if (result.ownerChanged)
            m_prompt->ShowWarning(this, ui::Tr(ui::kSaveOwnerChangedText),
                                  ui::Tr(ui::kSaveQuestionCaption));
        return;
    }
    const QString text =
        result.oldFileMayBeDamaged
            ? ui::Tr(ui::kSaveErrorDamagedText).arg(QStringFromPath(result.keptCopy))
        : exported ? ui::Tr(ui::kExportErrorText)
                   : ui::Tr(ui::kSaveErrorText);
    m_prompt->ShowError(this, text, ui::Tr(ui::kSaveErrorCaption));
}

void CMainView::RefreshAfterDocumentChange() {
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    RefreshLoopBodyList();
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_panel->horizontalScrollBar()->setValue(0);
    m_panel->verticalScrollBar()->setValue(0);
    m_list->setFocus();
    if (m_list->count() > 0)
        SelectLoopBodyRow(0);
}

void CMainView::RefreshAfterSave() {
    m_session.MarkSaved();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_panel->setFocus();
}

void CMainView::UpdateTitleAndTotal() {
    const CWeaveDoc* doc = Doc();
    bool renew = false;
    if (doc != m_pTitleDoc) {
        m_pTitleDoc = doc;
        renew = true;
    }
    if (doc) {
        std::filesystem::path name = m_session.GetDisplayName();
        if (name.native() != m_strTitleName.native()) {
            m_strTitleName = std::move(name);
            renew = true;
        }
        if (doc->IsModified() != m_bTitleModified) {
            m_bTitleModified = doc->IsModified();
            renew = true;
        }
    }
    if (renew) {
        QString title = ui::Tr(ui::kProductTitle);
        if (doc) {
            title += QStringLiteral(" - [") + QStringFromPath(m_strTitleName);
            if (m_bTitleModified)
                title += u'*';
            title += u']';
        }
        window()->setWindowTitle(title);
    }
    // The field is narrower than the longest totals: the tooltip holds the whole number.
    const QString total = QString::number(doc ? doc->GetTotalPicks() : 0);
    m_editTotal->GetEdit()->SetTextFromStart(total);
    m_editTotal->GetEdit()->setToolTip(total);
}

QString CMainView::GetTotalText() const {
    return m_editTotal->GetEdit()->text();
}
