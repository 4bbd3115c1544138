#include "view/mainview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>
#include <optional>
#include <set>

#include "controls/zembobitmap.h"
#include "controls/zembobutton.h"
#include "controls/zemboedit.h"
#include "controls/zemboeditstyle.h"
#include "controls/zembogroupbtn.h"
#include "controls/zembolable.h"
#include "doc/packing.h"
#include "download/dlgdownload.h"
#include "grid/dlgpreview.h"
#include "grid/mainpanel.h"
#include "res/pictures.h"
#include "res/texts.h"
#include "view/aboutdlg.h"
#include "view/dlgsetting.h"
#include "view/pathtext.h"

namespace {

// The list's one column is 224 px wide, so rows keep that width and a narrower list scrolls
// sideways.
class CLoopBodyRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {224, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

// The bitmaps of the image lists, in the order of EImageList.
constexpr int kImageListIds[] = {res::IDB_FILE_COMMANDS, res::IDB_LOOP_BODY, res::IDB_EDIT_COMMANDS,
                                 res::IDB_MODES, res::IDB_PICK_COMMANDS};

constexpr int kModeItemWidth = 80;

} // namespace

// One command button: caption, picture, tooltip, the condition that enables it and its action.
struct CMainView::SCommand {
    const char* caption;
    int imageList;
    int image;
    const char* toolTip;
    bool (CMainView::*condition)() const; // null: always enabled
    void (CMainView::*action)();
};

const CMainView::SCommand CMainView::kCommands[kButtonCount] = {
    {texts::kNew, kListFile, 0, texts::kNewTip, &CMainView::CanNewDocument,
     &CMainView::OnNewCommand},
    {texts::kOpen, kListFile, 1, texts::kOpenTip, &CMainView::CanOpenDocument, &CMainView::OnOpen},
    {texts::kSave, kListFile, 3, texts::kSaveTip, &CMainView::CanSaveDocument,
     &CMainView::OnSaveCommand},
    {texts::kSaveAs, kListFile, 5, texts::kSaveAsTip, &CMainView::CanSaveDocumentAs,
     &CMainView::OnSaveAs},
    {texts::kClose, kListFile, 6, texts::kCloseTip, &CMainView::CanCloseDocument,
     &CMainView::OnCloseCommand},
    {texts::kSetting, kListFile, 12, texts::kSettingTip, nullptr, &CMainView::OnSetting},
    {texts::kHelp, kListFile, 13, texts::kHelpTip, nullptr, &CMainView::OnHelp},
    {texts::kAppendLoopBody, kListEdit, 5, texts::kAppendLoopBodyTip, &CMainView::CanAppendLoopBody,
     &CMainView::OnAppendLoopBody},
    {texts::kInsertLoopBody, kListEdit, 4, texts::kInsertLoopBodyTip, &CMainView::CanInsertLoopBody,
     &CMainView::OnInsertLoopBody},
    {texts::kMoveLoopBodyUp, kListEdit, 2, texts::kMoveLoopBodyUpTip, &CMainView::CanMoveLoopBodyUp,
     &CMainView::OnMoveLoopBodyUp},
    {texts::kMoveLoopBodyDown, kListEdit, 3, texts::kMoveLoopBodyDownTip,
     &CMainView::CanMoveLoopBodyDown, &CMainView::OnMoveLoopBodyDown},
    {texts::kCopyLoopBody, kListEdit, 0, texts::kCopyLoopBodyTip, &CMainView::CanCopyLoopBody,
     &CMainView::OnCopyLoopBody},
    {texts::kDeleteLoopBody, kListEdit, 1, texts::kDeleteLoopBodyTip, &CMainView::CanDeleteLoopBody,
     &CMainView::OnDeleteLoopBody},
    // The two dialogs open on every click that reaches the view; only the enabled state, which
    // follows whether a document is open, keeps them from running without one.
    {texts::kPreview, kListEdit, 6, texts::kPreviewTip, nullptr, &CMainView::OnPreview},
    {texts::kDownload, kListEdit, 7, texts::kDownloadTip, nullptr, &CMainView::OnDownload},
    {texts::kAppendPick, kListPicks, 0, texts::kAppendPickTip, &CMainView::CanAppendPick,
     &CMainView::OnAppendPick},
    {texts::kInsertPick, kListPicks, 2, texts::kInsertPickTip, &CMainView::CanInsertPick,
     &CMainView::OnInsertPick},
    {texts::kEraseSelection, kListPicks, 5, texts::kEraseSelectionTip,
     &CMainView::CanEraseSelection, &CMainView::OnEraseSelection},
    {texts::kDeleteSelectedPicks, kListPicks, 1, texts::kDeleteSelectedPicksTip,
     &CMainView::CanDeleteSelectedPicks, &CMainView::OnDeleteSelectedPicks},
    {texts::kCopySelection, kListPicks, 3, texts::kCopySelectionTip, &CMainView::CanCopySelection,
     &CMainView::OnCopySelection},
    {texts::kPaste, kListPicks, 4, texts::kPasteTip, &CMainView::CanPaste, &CMainView::OnPaste},
};

CMainView::CMainView(QWidget* parent, std::int32_t nInitLoopCount, std::int32_t nInitWeiCount)
    : QWidget(parent), m_nInitLoopCount(nInitLoopCount), m_nInitWeiCount(nInitWeiCount),
      m_prompt(std::make_unique<CDialogPrompt>()) {
    setObjectName(QStringLiteral("CMainView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);

    for (std::size_t i = 0; i < m_imageLists.size(); ++i)
        m_imageLists[i] = res::LoadImageList(kImageListIds[i]);

    for (int b = kNew; b <= kHelp; ++b)
        CreateButton(static_cast<EButton>(b));

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(20, 20));
    m_list->setFont(QApplication::font());
    m_list->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new CLoopBodyRowDelegate(m_list));
    m_list->setToolTip(QString());
    // The current loop body stays highlighted while the grid has the focus.
    QPalette listPalette = m_list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    m_list->setPalette(listPalette);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CMainView::OnLoopBodySelChanged);

    m_panel = new CMainPanel(*this, this);
    m_panel->setFont(QApplication::font());

    m_lblLoopBodies =
        new CZemboLable(this, QRect(), texts::kLoopBodyListLabel, CZemboLable::kAlignLeft);
    m_lblData = new CZemboLable(this, QRect(), texts::kDataListLabel, CZemboLable::kAlignLeft);

    for (int b = kAppendLoopBody; b <= kDownload; ++b)
        CreateButton(static_cast<EButton>(b));

    m_lblTotal = new CZemboLable(this, QRect(), texts::kTotalPicksLabel, CZemboLable::kAlignRight);
    m_editTotal = new CZemboEdit(this, QRect(),
                                 zembo::kEditCenter | zembo::kEditReadOnly | zembo::kEditNumber);
    m_editTotal->GetEdit()->setFont(QApplication::font());

    for (int b = kAppendPick; b <= kPaste; ++b)
        CreateButton(static_cast<EButton>(b));

    m_modeGroup = new CZemboGroupBtn(this, QRect());
    m_modeGroup->SetImageList(&m_imageLists[kListModes]);
    m_modeGroup->SetItemWidth(kModeItemWidth);
    m_modeGroup->AddItem(texts::kDrawMode, kModeItemDraw, 1, false);
    m_modeGroup->AddItem(texts::kEraseMode, kModeItemErase, 2, false);
    m_modeGroup->AddItem(texts::kCopyMode, kModeItemCopy, 0, false);
    for (int i = 0; i < 3; ++i) {
        m_modeGroup->SetItemToggle(i, true, false);
        m_modeGroup->SetItemCheck(i, i == 0, false);
    }
    connect(m_modeGroup, &CZemboCtrlBase::commandNotify, this, &CMainView::OnCommand);

    // A command beyond the buttons: a shortcut only, so the layout stays as it is.
    m_packAction = new QAction(this);
    m_packAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(m_packAction, &QAction::triggered, this, [this] { OnPack(); });
    addAction(m_packAction);

    DoLayout();
    RefreshLoopBodyList();
    UpdateTitleAndTotal();
    UpdateCommandStates();
    OnNewDocument();
    setAcceptDrops(true);
}

CMainView::~CMainView() {
    // While this view is still whole: the list's last selection change is of no interest, and an
    // open grid input commits into the document and reports to this view as it closes.
    m_list->disconnect(this);
    delete m_panel;
}

void CMainView::SetUserPrompt(std::unique_ptr<IUserPrompt> prompt) {
    m_prompt = std::move(prompt);
}

void CMainView::CreateButton(EButton button) {
    const SCommand& command = kCommands[button];
    auto* widget = new CZemboButton(this, QRect(), QString::fromUtf8(command.caption));
    widget->SetImageList(&m_imageLists[static_cast<std::size_t>(command.imageList)]);
    widget->SetImageIndexes(command.image, command.image, command.image);
    widget->SetToolTipText(QString::fromUtf8(command.toolTip));
    connect(widget, &CZemboCtrlBase::commandNotify, this, &CMainView::OnCommand);
    m_buttons[button] = widget;
}

void CMainView::DoLayout() {
    const int w = width();
    const int h = height();
    // Rectangles as left, top, right, bottom (right and bottom excluded).
    auto place = [](QWidget* widget, int left, int top, int right, int bottom) {
        widget->setGeometry(left, top, right - left, bottom - top);
    };
    const int fileLefts[] = {4, 72, 140, 208, 276, 364, 432};
    for (int b = kNew; b <= kHelp; ++b)
        place(m_buttons[b], fileLefts[b], 4, fileLefts[b] + 64, 36);
    place(m_lblTotal, w - 256, 4, w - 204, 36);
    place(m_editTotal, w - 204, 8, w - 140, 32);
    place(m_buttons[kPreview], w - 136, 4, w - 72, 36);
    place(m_buttons[kDownload], w - 68, 4, w - 4, 36);
    place(m_lblLoopBodies, 4, 44, 216, 64);
    place(m_lblData, 220, 44, w - 4, 64);
    place(m_list, 4, 64, 216, h - 84);
    place(m_panel, 220, 64, w - 4, h - 84);

    const int loopLefts[] = {4, 76, 148};
    const EButton loopTop[] = {kAppendLoopBody, kCopyLoopBody, kMoveLoopBodyUp};
    const EButton loopBottom[] = {kInsertLoopBody, kDeleteLoopBody, kMoveLoopBodyDown};
    for (int i = 0; i < 3; ++i) {
        place(m_buttons[loopTop[i]], loopLefts[i], h - 80, loopLefts[i] + 68, h - 56);
        place(m_buttons[loopBottom[i]], loopLefts[i], h - 52, loopLefts[i] + 68, h - 28);
    }
    place(m_modeGroup, 220, h - 80, 468, h - 28);

    const int pickLefts[] = {w - 264, w - 176, w - 88};
    const EButton pickTop[] = {kAppendPick, kEraseSelection, kCopySelection};
    const EButton pickBottom[] = {kInsertPick, kDeleteSelectedPicks, kPaste};
    for (int i = 0; i < 3; ++i) {
        place(m_buttons[pickTop[i]], pickLefts[i], h - 80, pickLefts[i] + 84, h - 56);
        place(m_buttons[pickBottom[i]], pickLefts[i], h - 52, pickLefts[i] + 84, h - 28);
    }
}

void CMainView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DoLayout();
    update();
}

// The view paints straight into the window's backing store, one exposed rectangle at a time:
// under a clip of one rectangle each fill is a plain rectangle fill, under the region that the
// child windows leave it would go through the span filler.
void CMainView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Button));
        for (const int top : {40, height() - 20})
            CZemboBitmap::DrawEtchedLine(painter, top, width(), palette());
    }
}

void CMainView::MarkModified() {
    g_pDoc->SetModified(true);
    UpdateTitleAndTotal();
}

void CMainView::DoEdit(EditOperationPtr edit) {
    edit->Apply(*g_pDoc);
    RecordEdit(std::move(edit));
}

void CMainView::RecordEdit(EditOperationPtr edit) {
    m_history.Record(std::move(edit));
}

bool CMainView::OnPack() {
    if (!g_pDoc)
        return false;
    m_panel->AbandonDrag();
    CommitGridInput();
    return ReplaceLoopBodies(PackLoopBodies(g_pDoc->m_loopBodies));
}

bool CMainView::ReplaceLoopBodies(std::vector<CLoopBody> loopBodies) {
    EditOperationPtr edit = MakeReplaceLoopBodies(*g_pDoc, std::move(loopBodies));
    if (!edit)
        return false;
    const SEditPlace place = edit->GetPlace(true);
    DoEdit(std::move(edit));
    ShowEditPlace(place);
    return true;
}

void CMainView::OfferToPack() {
    std::vector<CLoopBody> packed = PackLoopBodies(g_pDoc->m_loopBodies);
    if (ImageLength(packed) >= ImageLength(g_pDoc->m_loopBodies))
        return;
    long long picks = 0;
    for (const CLoopBody& body : packed)
        picks += body.GetPickCount();
    const QString question = QString::asprintf(
        texts::kPackQuestionText, static_cast<int>(packed.size()), static_cast<int>(picks));
    if (m_prompt->AskYesNo(this, question, texts::kPackQuestionCaption))
        ReplaceLoopBodies(std::move(packed));
}

bool CMainView::OnUndo() {
    return StepHistory(&CEditHistory::Undo);
}

bool CMainView::OnRedo() {
    return StepHistory(&CEditHistory::Redo);
}

bool CMainView::StepHistory(std::optional<SEditPlace> (CEditHistory::*step)()) {
    m_panel->AbandonDrag();
    CommitGridInput();
    const std::optional<SEditPlace> place = g_pDoc ? (m_history.*step)() : std::nullopt;
    if (place)
        ShowEditPlace(*place);
    return place.has_value();
}

void CMainView::ShowEditPlace(const SEditPlace& place) {
    // Back at the saved state the document is as saved, whatever happened in between.
    g_pDoc->SetModified(!m_history.IsAtSavedState());
    UpdateTitleAndTotal();
    RefreshLoopBodyList();
    if (place.m_nLoopBody >= 0)
        SelectLoopBodyRow(place.m_nLoopBody);
    else
        m_list->clearSelection();
    m_panel->UpdateScrollRanges();
    if (place.m_bHasCells) {
        m_panel->GetSelection() = place.m_cells;
        m_panel->ScrollCellIntoView(place.m_cells.m_nAnchorCol, place.m_cells.m_nAnchorRow);
        m_panel->ResetSelection(false);
    } else {
        m_panel->ResetSelection(true);
    }
    UpdateCommandStates();
}

void CMainView::UpdateCommandStates() {
    const bool open = g_pDoc != nullptr;
    for (int b = 0; b < kButtonCount; ++b) {
        if (b == kSetting || b == kHelp)
            continue;
        const SCommand& command = kCommands[b];
        const bool enabled = command.condition ? (this->*command.condition)() : open;
        m_buttons[b]->setEnabled(open ? enabled : (b == kNew || b == kOpen));
    }
    m_modeGroup->setEnabled(open);
}

void CMainView::OnCommand(QWidget* sender, int id, int code) {
    if (code != CZemboCtrlBase::kCodeClicked)
        return;
    if (sender == m_modeGroup) {
        OnModeItem(id);
        return;
    }
    CommitGridInput();
    for (int b = 0; b < kButtonCount; ++b) {
        if (sender != m_buttons[b])
            continue;
        const SCommand& command = kCommands[b];
        if (!command.condition || (this->*command.condition)())
            (this->*command.action)();
        return;
    }
}

void CMainView::SendPanelCommand(ECommand command) {
    switch (command) {
    case ECommand::CopySelection:
        OnCommand(m_buttons[kCopySelection], 0, CZemboCtrlBase::kCodeClicked);
        break;
    case ECommand::Paste:
        OnCommand(m_buttons[kPaste], 0, CZemboCtrlBase::kCodeClicked);
        break;
    case ECommand::EraseSelection:
        OnCommand(m_buttons[kEraseSelection], 0, CZemboCtrlBase::kCodeClicked);
        break;
    }
}

void CMainView::OnModeItem(int id) {
    m_panel->m_inputValue.CancelEdit();
    const int checked = id - kModeItemDraw;
    if (checked < 0 || checked > 2) {
        UpdateCommandStates();
        return;
    }
    for (int i = 0; i < 3; ++i)
        m_modeGroup->SetItemCheck(i, i == checked, true);
    m_panel->m_nMode = checked;
    if (id != kModeItemCopy) {
        CSelection& selection = m_panel->GetSelection();
        selection.m_nEndCol = selection.m_nAnchorCol;
        selection.m_nEndRow = selection.m_nAnchorRow;
        m_panel->ResetSelection(false);
    }
    UpdateCommandStates();
}

bool CMainView::PreTranslateMessage(QObject* target, QEvent* event) {
    if (m_panel->PreTranslateKey(target, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    if (!(modifiers & Qt::ControlModifier))
        return false;
    // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; with nothing to take the key passes on.
    if (key->key() == Qt::Key_Z)
        return modifiers & Qt::ShiftModifier ? OnRedo() : OnUndo();
    if (key->key() == Qt::Key_Y)
        return OnRedo();
    EButton button;
    switch (key->key()) {
    case Qt::Key_N:
        button = kNew;
        break;
    case Qt::Key_O:
        button = kOpen;
        break;
    case Qt::Key_S:
        button = kSave;
        break;
    case Qt::Key_W:
        button = kClose;
        break;
    case Qt::Key_D:
        button = kDownload;
        break;
    default:
        return false;
    }
    // A number still being typed is an edit: commit it before asking whether the command may
    // run, so that Ctrl+S saves it even in a document that was not modified before.
    CommitGridInput();
    const bool fires =
        button == kDownload ? g_pDoc != nullptr : (this->*kCommands[button].condition)();
    if (!fires)
        return false;
    OnCommand(m_buttons[button], 0, CZemboCtrlBase::kCodeClicked);
    return true;
}

void CMainView::OnNewCommand() {
    OnNewDocument();
}

void CMainView::OnSaveCommand() {
    OnSaveDocument();
}

void CMainView::OnCloseCommand() {
    OnCloseDocument();
}

void CMainView::OnOpen() {
    if (m_prompt->GetOpenPath(this, m_strOpenName))
        OpenDocument(m_strOpenName);
}

void CMainView::OnSaveAs() {
    // A document from a file is saved as a variant of it: the dialog opens in its folder with its
    // name; an untitled one gets the name chosen there last time.
    if (g_pDoc && !g_pDoc->IsUntitled())
        m_strSaveAsName = QStringFromPath(g_pDoc->GetPathName());
    if (m_prompt->GetSavePath(this, m_strSaveAsName))
        SaveDocumentAs(m_strSaveAsName);
}

QWidget* CMainView::DialogOwner() {
    QWidget* active = QApplication::activeWindow();
    return active ? active : window();
}

void CMainView::OnSetting() {
    CDlgSetting dialog(m_nInitLoopCount, m_nInitWeiCount, DialogOwner());
    dialog.exec();
}

void CMainView::OnHelp() {
    CAboutDlg dialog(DialogOwner());
    dialog.exec();
}

void CMainView::OnPreview() {
    CDlgPreview dialog(DialogOwner());
    dialog.exec();
}

void CMainView::OnDownload() {
    CDlgDownload dialog(GetEditorBridge(), DialogOwner());
    dialog.SetChipType(m_nChipType);
    dialog.exec();
    m_nChipType = dialog.GetChipType();
}

// A drop is always a copy: with a move the source would take the file as moved away.
void CMainView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CMainView::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainView::dropEvent(QDropEvent* event) {
    // Compared in the system's own form: UTF-16 code units on Windows, whose separator sorts
    // after digits and capitals, the name's bytes on Linux.
    std::set<std::filesystem::path::string_type> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.insert(PathFromLocalUrl(url).native());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The source waits for the drop to end; the save question and any error come after that.
    if (!paths.empty())
        QMetaObject::invokeMethod(
            this, [this, path = std::filesystem::path(*paths.begin())] { OpenDocument(path); },
            Qt::QueuedConnection);
}
