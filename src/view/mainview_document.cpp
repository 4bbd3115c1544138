// The document lifecycle of the main view: new, open, save, close, the save question and the title.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>

#include "controls/zemboedit.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/widetext.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"

namespace {

// Qt's dialogs and drops give '/' on every system; the title shows the path as the system writes
// it.
std::wstring NativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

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
    // Buttons never take the focus, so without this the input would commit only after the
    // command, into whatever loop body or document is current by then.
    for (const CZemboFloatInput* input :
         {&m_panel->m_inputLoopCount, &m_panel->m_inputPickCount, &m_panel->m_inputValue})
        if (input->IsEditing())
            m_panel->setFocus(Qt::OtherFocusReason);
}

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
    if (!QueryCloseDocument())
        return false;
    const std::wstring file = NativePath(path);
    std::unique_ptr<CWeaveDoc> previous = std::move(g_pDoc);
    g_pDoc = std::make_unique<CWeaveDoc>();
    const auto format = ProgramFormatFromPath(WidePath(file)).value_or(EProgramFormat::Heb);
    std::string error;
    if (LoadProgramFile(file, format, *g_pDoc, error)) {
        if (format == EProgramFormat::Heb) {
            g_pDoc->SetPathName(file);
            g_pDoc->SetModified(false);
        } else {
            // An imported design stays untitled, so that saving it never overwrites its source;
            // the save dialog proposes the source's name as a program file.
            m_strSaveName = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() +
                                                           QStringLiteral(".heb"));
        }
        RefreshAfterDocumentChange();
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
    if (g_pDoc->IsUntitled()) {
        if (!m_prompt->GetSavePath(this, m_strSaveName))
            return false;
        return SaveDocumentAs(m_strSaveName);
    }
    if (!g_pDoc->SaveFile(g_pDoc->GetPathName())) {
        ShowSaveError();
        return false;
    }
    RefreshAfterSave();
    return true;
}

bool CMainView::SaveDocumentAs(const QString& path) {
    if (!g_pDoc)
        return false;
    const std::wstring file = NativePath(path);
    const auto format = ProgramFormatFromPath(WidePath(file));
    if (format && *format != EProgramFormat::Heb)
        return ExportDocument(file, *format);
    if (!g_pDoc->SaveFile(file)) {
        ShowSaveError();
        return false;
    }
    g_pDoc->SetPathName(file);
    RefreshAfterSave();
    return true;
}

bool CMainView::ExportDocument(const std::wstring& file, EProgramFormat format) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!GetProgramFormat(format).Write(*g_pDoc, bytes, error)) {
        m_prompt->ShowError(this,
                            QString(texts::kSaveErrorText) + QStringLiteral("\n\n") +
                                QString::fromStdString(error),
                            texts::kSaveErrorCaption);
        return false;
    }
    if (!ReplaceFileContents(file, bytes)) {
        ShowSaveError();
        return false;
    }
    return true;
}

bool CMainView::OnCloseDocument() {
    if (!QueryCloseDocument())
        return false;
    g_pDoc.reset();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    RefreshLoopBodyList();
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_list->setFocus();
    return true;
}

void CMainView::ShowSaveError() {
    m_prompt->ShowError(this, texts::kSaveErrorText, texts::kSaveErrorCaption);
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
    g_pDoc->SetModified(false);
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    UpdateCommandStates();
    UpdateTitleAndTotal();
    m_panel->setFocus();
}

void CMainView::UpdateTitleAndTotal() {
    const CWeaveDoc* doc = g_pDoc.get();
    bool renew = false;
    if (doc != m_pTitleDoc) {
        m_pTitleDoc = doc;
        renew = true;
    }
    if (doc) {
        std::wstring name = doc->GetDisplayName();
        if (name != m_strTitleName) {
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
            title += QStringLiteral(" - [") + QString::fromStdWString(m_strTitleName);
            if (m_bTitleModified)
                title += u'*';
            title += u']';
        }
        window()->setWindowTitle(title);
    }
    m_editTotal->GetEdit()->setText(QString::number(doc ? doc->GetTotalPicks() : 0));
}

QString CMainView::GetTotalText() const {
    return m_editTotal->GetEdit()->text();
}
