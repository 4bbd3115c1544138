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
#include <QPrintDialog>
#include <QPrinter>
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
#include "grid/dlgpreview.h"
#include "grid/mainpanel.h"
#include "loom/jobsheet.h"
#include "res/pictures.h"
#include "res/texts.h"
#include "sheet/jobsheetpainter.h"
#include "view/aboutdlg.h"
#include "view/dlgdownload.h"
#include "view/dlgsetting.h"
#include "view/editorbridge.h"
#include "view/pathtext.h"
#include "view/recoverykeeper.h"
#include "view/shortcutsdlg.h"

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

// What a command button's action does: the button's picture, the condition that enables the
// action and what it runs; caption and tooltip are the action's.
struct CMainView::SCommand {
    int imageList;
    int image;
    bool (CMainView::*condition)() const; // null: always enabled
    void (CMainView::*action)();
};

const CMainView::SCommand CMainView::kCommands[kButtonCount] = {
    {kListFile, 0, &CMainView::CanNewDocument, &CMainView::OnNewCommand},
    {kListFile, 1, &CMainView::CanOpenDocument, &CMainView::OnOpen},
    {kListFile, 3, &CMainView::CanSaveDocument, &CMainView::OnSaveCommand},
    {kListFile, 5, &CMainView::CanSaveDocumentAs, &CMainView::OnSaveAs},
    {kListFile, 6, &CMainView::CanCloseDocument, &CMainView::OnCloseCommand},
    {kListFile, 12, nullptr, &CMainView::OnSetting},
    {kListFile, 13, nullptr, &CMainView::OnHelp},
    {kListEdit, 5, &CMainView::CanAppendLoopBody, &CMainView::OnAppendLoopBody},
    {kListEdit, 4, &CMainView::CanInsertLoopBody, &CMainView::OnInsertLoopBody},
    {kListEdit, 2, &CMainView::CanMoveLoopBodyUp, &CMainView::OnMoveLoopBodyUp},
    {kListEdit, 3, &CMainView::CanMoveLoopBodyDown, &CMainView::OnMoveLoopBodyDown},
    {kListEdit, 0, &CMainView::CanCopyLoopBody, &CMainView::OnCopyLoopBody},
    {kListEdit, 1, &CMainView::CanDeleteLoopBody, &CMainView::OnDeleteLoopBody},
    // The two dialogs open on every click that reaches the view; only the enabled state, which
    // follows whether a document is open, keeps them from running without one.
    {kListEdit, 6, nullptr, &CMainView::OnPreview},
    {kListEdit, 7, nullptr, &CMainView::OnDownload},
    {kListPicks, 0, &CMainView::CanAppendPick, &CMainView::OnAppendPick},
    {kListPicks, 2, &CMainView::CanInsertPick, &CMainView::OnInsertPick},
    {kListPicks, 5, &CMainView::CanEraseSelection, &CMainView::OnEraseSelection},
    {kListPicks, 1, &CMainView::CanDeleteSelectedPicks, &CMainView::OnDeleteSelectedPicks},
    {kListPicks, 3, &CMainView::CanCopySelection, &CMainView::OnCopySelection},
    {kListPicks, 4, &CMainView::CanPaste, &CMainView::OnPaste},
};

CMainView::CMainView(CDocSession& session, QWidget* parent, std::int32_t nInitLoopCount,
                     std::int32_t nInitWeiCount)
    : QWidget(parent), m_nInitLoopCount(nInitLoopCount), m_nInitWeiCount(nInitWeiCount),
      m_session(session), m_prompt(std::make_unique<CDialogPrompt>()) {
    setObjectName(QStringLiteral("CMainView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);

    for (std::size_t i = 0; i < m_imageLists.size(); ++i)
        m_imageLists[i] = res::LoadImageList(kImageListIds[i]);

    m_actions = new CActionRegistry(this);
    ConnectActions();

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
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        OpenContextMenu(EMenuPlace::LoopBodyList, m_list->viewport()->mapToGlobal(p));
    });

    m_panel = new CMainPanel(*this, m_session, this);
    m_panel->SetKeyActions({&m_actions->Get(kCopySelection), &m_actions->Get(kPaste),
                            &m_actions->Get(kEraseSelection), &m_actions->Get(kSelectAll)});
    m_panel->setFont(QApplication::font());

    m_lblLoopBodies =
        new CZemboLable(this, QRect(), ui::Tr(ui::kLoopBodyListLabel), CZemboLable::kAlignLeft);
    m_lblData = new CZemboLable(this, QRect(), ui::Tr(ui::kDataListLabel), CZemboLable::kAlignLeft);

    for (int b = kAppendLoopBody; b <= kDownload; ++b)
        CreateButton(static_cast<EButton>(b));

    m_lblTotal =
        new CZemboLable(this, QRect(), ui::Tr(ui::kTotalPicksLabel), CZemboLable::kAlignRight);
    m_editTotal = new CZemboEdit(this, QRect(),
                                 zembo::kEditCenter | zembo::kEditReadOnly | zembo::kEditNumber);
    m_editTotal->GetEdit()->setFont(QApplication::font());

    for (int b = kAppendPick; b <= kPaste; ++b)
        CreateButton(static_cast<EButton>(b));

    CreateModeGroup();

    DoLayout();
    RefreshLoopBodyList();
    UpdateTitleAndTotal();
    UpdateCommandStates();
    m_session.AddListener(*this);
    OnNewDocument();
    setAcceptDrops(true);
}

void CMainView::ConnectActions() {
    for (int b = 0; b < kButtonCount; ++b) {
        const auto button = static_cast<EButton>(b);
        connect(&m_actions->Get(button), &QAction::triggered, this,
                [this, button] { RunCommand(button); });
    }
    connect(&m_actions->Get(kUndo), &QAction::triggered, this, [this] { OnUndo(); });
    connect(&m_actions->Get(kRedo), &QAction::triggered, this, [this] { OnRedo(); });
    // A command beyond the buttons: a shortcut only, so the layout stays as it is.
    connect(&m_actions->Get(kPack), &QAction::triggered, this, [this] { OnPack(); });
    addAction(&m_actions->Get(kPack));
    for (int item = kModeItemDraw; item <= kModeItemCopy; ++item)
        connect(&ModeAction(item), &QAction::triggered, this, [this, item] { OnModeItem(item); });
    ConnectMenuCommands();
    // Window shortcuts as the menu commands are: on the view, which Qt's shortcuts need.
    connect(&m_actions->Get(kJobSheet), &QAction::triggered, this, [this] { OnJobSheet(); });
    connect(&m_actions->Get(kCompareFile), &QAction::triggered, this,
            [this] { OnCompareWithFile(); });
    connect(&m_actions->Get(kCompareChip), &QAction::triggered, this,
            [this] { OnCompareWithChip(); });
    for (const EButton action : {kJobSheet, kCompareFile, kCompareChip})
        addAction(&m_actions->Get(action));
}

QAction& CMainView::ModeAction(int item) const {
    return m_actions->Get(static_cast<CActionRegistry::EAction>(kDrawMode + item - kModeItemDraw));
}

CMainView::~CMainView() {
    // While this view is still whole: the list's last selection change is of no interest, and an
    // open grid input commits into the document and reports to this view as it closes.
    m_list->disconnect(this);
    delete m_panel;
    m_session.RemoveListener(*this);
}

void CMainView::SetUserPrompt(std::unique_ptr<IUserPrompt> prompt) {
    m_prompt = std::move(prompt);
}

// The button shows its action's caption, tooltip and enabled state and triggers the action.
void CMainView::CreateButton(EButton button) {
    const SCommand& command = kCommands[button];
    QAction& action = m_actions->Get(button);
    auto* widget = new CZemboButton(this, QRect(), action.text());
    widget->SetImageList(&m_imageLists[static_cast<std::size_t>(command.imageList)]);
    widget->SetImageIndexes(command.image, command.image, command.image);
    widget->SetToolTipText(action.toolTip());
    widget->setEnabled(action.isEnabled());
    connect(widget, &CZemboCtrlBase::commandNotify, &action, [&action](QWidget*, int, int code) {
        if (code == CZemboCtrlBase::kCodeClicked)
            action.trigger();
    });
    connect(&action, &QAction::changed, widget,
            [widget, &action] { widget->setEnabled(action.isEnabled()); });
    m_buttons[button] = widget;
}

// The items show their actions' captions and trigger them (OnCommand); "绘图模式" starts checked.
void CMainView::CreateModeGroup() {
    m_modeGroup = new CZemboGroupBtn(this, QRect());
    m_modeGroup->SetImageList(&m_imageLists[kListModes]);
    m_modeGroup->SetItemWidth(kModeItemWidth);
    const int modeImages[] = {1, 2, 0};
    for (int item = kModeItemDraw; item <= kModeItemCopy; ++item)
        m_modeGroup->AddItem(ModeAction(item).text(), item, modeImages[item - kModeItemDraw],
                             false);
    for (int i = 0; i < 3; ++i) {
        m_modeGroup->SetItemToggle(i, true, false);
        m_modeGroup->SetItemCheck(i, i == 0, false);
    }
    connect(m_modeGroup, &CZemboCtrlBase::commandNotify, this, &CMainView::OnCommand);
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

void CMainView::OnDocumentChanged() {
    m_comparedPicks.clear();
    UpdateTitleAndTotal();
    // Its shortcut is Qt's, so its state follows the program, not only the menus.
    m_actions->Get(kGoToPick).setEnabled(CanGoToPick());
}

bool CMainView::OnPack() {
    if (!Doc())
        return false;
    m_panel->AbandonDrag();
    CommitGridInput();
    return ReplaceLoopBodies(PackLoopBodies(Doc()->m_loopBodies));
}

bool CMainView::ReplaceLoopBodies(std::vector<CLoopBody> loopBodies) {
    EditOperationPtr edit = MakeReplaceLoopBodies(*Doc(), std::move(loopBodies));
    if (!edit)
        return false;
    const SEditPlace place = edit->GetPlace(true);
    m_session.Push(std::move(edit));
    ShowEditPlace(place);
    return true;
}

void CMainView::OfferToPack() {
    std::vector<CLoopBody> packed = PackLoopBodies(Doc()->m_loopBodies);
    if (ImageLength(packed) >= ImageLength(Doc()->m_loopBodies))
        return;
    long long picks = 0;
    for (const CLoopBody& body : packed)
        picks += body.GetPickCount();
    const QString question =
        QString::asprintf(ui::Tr(ui::kPackQuestionText).toUtf8().constData(),
                          static_cast<int>(packed.size()), static_cast<int>(picks));
    if (m_prompt->AskYesNo(this, question, ui::Tr(ui::kPackQuestionCaption)))
        ReplaceLoopBodies(std::move(packed));
}

bool CMainView::OnUndo() {
    return StepHistory(&CDocSession::Undo);
}

bool CMainView::OnRedo() {
    return StepHistory(&CDocSession::Redo);
}

bool CMainView::StepHistory(std::optional<SEditPlace> (CDocSession::*step)()) {
    m_panel->AbandonDrag();
    CommitGridInput();
    const std::optional<SEditPlace> place = (m_session.*step)();
    if (place)
        ShowEditPlace(*place);
    return place.has_value();
}

void CMainView::ShowEditPlace(const SEditPlace& place) {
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
    const bool open = Doc() != nullptr;
    for (int b = 0; b < kButtonCount; ++b) {
        if (b == kSetting || b == kHelp)
            continue;
        const SCommand& command = kCommands[b];
        const bool enabled = command.condition ? (this->*command.condition)() : open;
        m_actions->Get(static_cast<EButton>(b))
            .setEnabled(open ? enabled : (b == kNew || b == kOpen));
    }
    for (int item = kModeItemDraw; item <= kModeItemCopy; ++item)
        ModeAction(item).setEnabled(open);
    m_modeGroup->setEnabled(open);
}

void CMainView::OnCommand(QWidget* sender, int id, int code) {
    if (code != CZemboCtrlBase::kCodeClicked)
        return;
    if (sender != m_modeGroup)
        return;
    if (id >= kModeItemDraw && id <= kModeItemCopy)
        ModeAction(id).trigger();
    else
        OnModeItem(id);
}

void CMainView::RunCommand(EButton button) {
    CommitGridInput();
    const SCommand& command = kCommands[button];
    if (!command.condition || (this->*command.condition)())
        (this->*command.action)();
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
    ModeAction(id).setChecked(true);
    // The mode items in their order.
    constexpr ETool kTools[] = {ETool::Draw, ETool::Erase, ETool::Copy};
    m_panel->GetTools().Select(kTools[checked]);
    if (!m_panel->GetTools().GetTool().SelectsRanges()) {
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
    QAction* action = m_actions->FindFrameShortcut(key->key(), modifiers);
    if (!action)
        return false;
    // Undo and redo with nothing to take let the key pass on. A drag or a number in progress is
    // a step of its own first, and the one the key takes back.
    const bool undo = action == &m_actions->Get(kUndo);
    if (undo || action == &m_actions->Get(kRedo)) {
        m_panel->AbandonDrag();
        CommitGridInput();
        const CEditHistory& history = m_session.GetHistory();
        // The state a context menu last gave the action may be out of date.
        action->setEnabled(Doc() && (undo ? history.CanUndo() : history.CanRedo()));
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    // A number still being typed is an edit: commit it before asking whether the command may
    // run, so that Ctrl+S saves it even in a document that was not modified before. A command
    // that may not run lets the key pass on.
    CommitGridInput();
    UpdateCommandStates();
    if (!action->isEnabled())
        return false;
    action->trigger();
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
    if (Doc() && !Doc()->IsUntitled())
        m_strSaveAsName = QStringFromPath(Doc()->GetPathName());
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
    dialog.SetSecondPage([this, &dialog] { OpenShortcuts(&dialog); });
    dialog.exec();
}

void CMainView::OpenShortcuts(QWidget* owner) {
    CShortcutsDlg dialog(*m_actions, owner ? owner : DialogOwner());
    dialog.exec();
}

void CMainView::OnPreview() {
    const SLoomSetup before = GetLoomSetup();
    CDlgPreview dialog(Doc(), DialogOwner(), before);
    if (!m_comparedPicks.empty())
        dialog.GetPanel().SetComparedPicks(
            [this](const CPickRow& pick) { return IsComparedPick(pick); });
    dialog.exec();
    // Unchanged, it keeps a WIF threading chosen for documents that come with one.
    if (dialog.GetLoomSetup() != before)
        SetLoomSetup(dialog.GetLoomSetup());
}

void CMainView::OnDownload() {
    if (!ConfirmDownload())
        return;
    std::vector<std::uint8_t> image;
    if (Doc())
        Doc()->WriteImage(image);
    const SEditorBridge editor = GetEditorBridge();
    CDlgDownload dialog(editor.bridge, editor.refusal, std::move(image), DialogOwner());
    if (Doc())
        dialog.SetProgramPath(Doc()->GetPathName());
    if (const auto image = ExecDownloadDialog(dialog, false))
        OpenChipProgram(*image);
}

std::optional<std::vector<std::uint8_t>> CMainView::ExecDownloadDialog(CDlgDownload& dialog,
                                                                       bool read) {
    dialog.SetChipType(m_nChipType);
    dialog.SetLoomLabel(m_strLoomLabel);
    if (read)
        dialog.StartRead();
    dialog.exec();
    m_nChipType = dialog.GetChipType();
    m_strLoomLabel = dialog.GetLoomLabel();
    return dialog.TakeReadImage();
}

void CMainView::OnJobSheet() {
    if (!Doc())
        return;
    // The loom of the settings is printed once it differs from the default one, as in the CLI.
    const SLoomSetup loom = GetLoomSetup();
    const SJobSheet sheet =
        MakeJobSheet(*Doc(), QStringFromPath(m_session.GetDisplayName().filename()).toStdString(),
                     loom != SLoomSetup{} ? std::optional(loom) : std::nullopt);
    QPrinter printer(QPrinter::HighResolution);
    SetJobSheetPage(printer);
    QPrintDialog dialog(&printer, DialogOwner());
    if (dialog.exec() == QDialog::Accepted)
        PaintJobSheet(sheet, printer);
}

void CMainView::OpenChipProgram(const std::vector<std::uint8_t>& image) {
    auto doc = std::make_unique<CWeaveDoc>();
    if (!doc->ReadImage(image) || !QueryCloseDocument())
        return;
    m_session.Open(std::move(doc), false);
    RefreshAfterDocumentChange();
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
