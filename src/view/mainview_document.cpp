// The document lifecycle of the main view: new, open, save, close, the save question and the title.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>

#include "controls/zemboedit.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"
#include "view/pathtext.h"

// An untitled document can be saved even when unmodified, because it has no file yet; one with a
// path can be saved only after a change.
bool CMainView::CanSaveDocument() const {
    return g_pDoc && (g_pDoc->IsModified() || g_pDoc->IsUntitled());
}

bool CMainView::CanSaveDocumentAs() const {
    return g_pDoc != nullptr;
}

bool CMainView::CanCloseDocument() const {
    return g_pDoc != nullptr;
}

void CMainView::CommitGridInput() {
    m_panel->FinishEdit();
    // Buttons never take the focus, so without this the input would commit only after the
    // command, into whatever loop body or document is current by then.
    for (const CZemboFloatInput* input :
         {&m_panel->m_inputLoopCount, &m_panel->m_inputPickCount, &m_panel->m_inputValue})
        if (input->IsEditing())
            m_panel->setFocus(Qt::OtherFocusReason);
}

// The commit comes first because the number being typed may be the only change: tested before it,
// an unmodified document would be dropped without the question. With Yes the save decides, so a
// cancelled save dialog or a failed write returns false and the caller keeps the document.
bool CMainView::QueryCloseDocument() {
    CommitGridInput();
    if (!g_pDoc || !g_pDoc->IsModified())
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

// The presets go into the document before its first loop body is made, so a new document starts
// with one loop body rather than an empty list. The refresh comes last, when the document is
// complete.
bool CMainView::OnNewDocument() {
    if (!QueryCloseDocument())
        return false;
    g_pDoc.reset();
    g_pDoc = std::make_unique<CWeaveDoc>();
    g_pDoc->m_nInitLoopCount = m_nInitLoopCount;
    g_pDoc->m_nInitWeiCount = m_nInitWeiCount;
    g_pDoc->AppendLoopBody(g_pDoc->MakeNewLoopBody());
    ++g_nUntitledCount;
    RefreshAfterDocumentChange();
    return true;
}

bool CMainView::OpenDocument(const QString& path) {
    return OpenDocument(PathFromQString(path));
}

// The old document is set aside, not destroyed, until the load succeeds, because a failed load may
// leave the new one half filled. The path is tested by its extension, and one that names no known
// format is read as Heb. The question about unsaved changes comes before anything is touched.
bool CMainView::OpenDocument(const std::filesystem::path& path) {
    if (!QueryCloseDocument())
        return false;
    std::unique_ptr<CWeaveDoc> previous = std::move(g_pDoc);
    g_pDoc = std::make_unique<CWeaveDoc>();
    const auto format = ProgramFormatFromPath(path).value_or(EProgramFormat::Heb);
    std::string error;
    if (LoadProgramFile(path, format, *g_pDoc, error)) {
        if (format == EProgramFormat::Heb) {
            // Only a Heb file gives the document its path, so a later save writes back to it
            // without asking. An imported design gets none and goes through the save dialog.
            g_pDoc->SetPathName(path);
            g_pDoc->SetModified(false);
        }
        RefreshAfterDocumentChange();
        if (format != EProgramFormat::Heb) {
            // An imported design stays untitled and unsaved, so that saving it never overwrites
            // its source; the save dialog proposes the source's name as a program file.
            m_history.MarkUnsaved();
            // The folder stays and only the last extension is exchanged: a source named
            // scarf.v2.wif is proposed as scarf.v2.heb in the same folder. This and the unsaved
            // mark follow the refresh, which clears the history; a pack step made earlier would be
            // lost with it.
            const QFileInfo source(QStringFromPath(path));
            m_strSaveName =
                source.dir().filePath(source.completeBaseName() + QStringLiteral(".heb"));
            OfferToPack();
        }
        return true;
    }
    // Back to the document as it was; with none open before, none is open now, as the view shows.
    g_pDoc = std::move(previous);
    // A design from another program also says what in it cannot be woven.
    QString text = texts::kReadErrorText;
    if (format != EProgramFormat::Heb)
        text += QStringLiteral("\n\n") + QString::fromStdString(error);
    m_prompt->ShowError(this, text, texts::kReadErrorCaption);
    return false;
}

bool CMainView::OnSaveDocument() {
    if (!g_pDoc)
        return false;
    // The chosen name goes through SaveDocumentAs, so picking another format in the dialog exports
    // a copy here as well. A cancel leaves the proposed name for next time.
    if (g_pDoc->IsUntitled()) {
        if (!m_prompt->GetSavePath(this, m_strSaveName))
            return false;
        return SaveDocumentAs(m_strSaveName);
    }
    if (!SaveTo(g_pDoc->GetPathName()))
        return false;
    RefreshAfterSave();
    return true;
}

// Only a recognised format other than Heb is exported; a path with any other extension is written
// as a program file. The document takes the new path after the write succeeded, so a failed save
// leaves its old name and modified flag.
bool CMainView::SaveDocumentAs(const QString& path) {
    if (!g_pDoc)
        return false;
    const std::filesystem::path file = PathFromQString(path);
    const auto format = ProgramFormatFromPath(file);
    if (format && *format != EProgramFormat::Heb)
        return ExportDocument(file, *format);
    if (!SaveTo(file))
        return false;
    g_pDoc->SetPathName(file);
    RefreshAfterSave();
    return true;
}

bool CMainView::SaveTo(const std::filesystem::path& path) {
    SSaveResult result;
    const bool saved = g_pDoc->SaveFile(path, &result);
    ShowSaveResult(saved, result);
    return saved;
}

// The whole output is built in memory before the file is replaced, so a document the format cannot
// express leaves an existing file untouched. What the format drops is told only after a successful
// write, as a warning, and the result is still true.
bool CMainView::ExportDocument(const std::filesystem::path& file, EProgramFormat format) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!GetProgramFormat(format).Write(*g_pDoc, bytes, error)) {
        m_prompt->ShowError(this,
                            QString(texts::kSaveErrorText) + QStringLiteral("\n\n") +
                                QString::fromStdString(error),
                            texts::kSaveErrorCaption);
        return false;
    }
    SSaveResult result;
    const bool saved = ReplaceFileContents(file, bytes, &result);
    ShowSaveResult(saved, result);
    if (!saved)
        return false;
    const std::string losses = GetProgramFormat(format).DescribeLosses(*g_pDoc);
    if (!losses.empty())
        m_prompt->ShowWarning(this,
                              QString(texts::kExportLossesText) + QStringLiteral("\n\n") +
                                  QString::fromStdString(losses),
                              texts::kExportLossesCaption);
    return true;
}

// The document is gone before the refresh, so the list empties, the commands see no document and
// the title falls back to the product name. The history is cleared too, since its steps belong to
// the closed document.
bool CMainView::OnCloseDocument() {
    if (!QueryCloseDocument())
        return false;
    g_pDoc.reset();
    m_history.Clear();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    RefreshLoopBodyList();
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_list->setFocus();
    return true;
}

// Silent for a plain success. A successful save that changed the owner still gets a message; of
// the failures, one that may have damaged the old file names the copy that was kept.
void CMainView::ShowSaveResult(bool saved, const SSaveResult& result) {
    if (saved && !result.ownerChanged)
        return;
    const QString text =
        saved ? QString(texts::kSaveOwnerChangedText)
        : result.oldFileMayBeDamaged
            ? QString(texts::kSaveErrorDamagedText).arg(QStringFromPath(result.keptCopy))
            : QString(texts::kSaveErrorText);
    m_prompt->ShowError(this, text, texts::kSaveErrorCaption);
}

void CMainView::RefreshAfterDocumentChange() {
    m_history.Clear();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    RefreshLoopBodyList();
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_panel->horizontalScrollBar()->setValue(0);
    m_panel->verticalScrollBar()->setValue(0);
    m_list->setFocus();
    // The list refresh keeps the old row where it can: with row 5 selected before and three loop
    // bodies now, it picks row 2. Selecting row 0 afterwards makes a changed document start at its
    // first loop body.
    if (m_list->count() > 0)
        SelectLoopBodyRow(0);
}

void CMainView::RefreshAfterSave() {
    // Both marks are set before the command states and the title are renewed; otherwise the save
    // command would stay enabled and the title would keep its asterisk.
    g_pDoc->SetModified(false);
    m_history.MarkSaved();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_panel->setFocus();
}

// The title is set only when something it shows has changed, while the total is written at each
// call. The pointer alone does not prove the same document, as a new one can get the address of
// one just freed; the name and the flag are therefore compared too. A modified a.heb shows as the
// product title followed by " - [a.heb*]".
void CMainView::UpdateTitleAndTotal() {
    const CWeaveDoc* doc = g_pDoc.get();
    bool renew = false;
    if (doc != m_pTitleDoc) {
        m_pTitleDoc = doc;
        renew = true;
    }
    if (doc) {
        std::filesystem::path name = doc->GetDisplayName();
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
        QString title = texts::kProductTitle;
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
