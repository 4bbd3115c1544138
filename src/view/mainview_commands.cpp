// The commands of the context menus: fill with a weave, the transforms of the selection, several
// picks at once, going to a woven pick, zoom and the recent files.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

#include "doc/weaves.h"
#include "doc/writtenoutpicks.h"
#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/recentfiles.h"

namespace {

struct STransformCommand {
    CActionRegistry::EAction action;
    ESelectionTransform transform;
};

// Both ConnectMenuCommands and UpdateMenuCommandStates walk this table, so a row here gives a
// transform its handler and its enabled state together. A transform left out would get neither.
constexpr STransformCommand kTransformCommands[] = {
    {CActionRegistry::kMirrorLeftRight, ESelectionTransform::MirrorLeftRight},
    {CActionRegistry::kMirrorTopBottom, ESelectionTransform::MirrorTopBottom},
    {CActionRegistry::kInvertSelection, ESelectionTransform::Invert},
    {CActionRegistry::kShiftLeft, ESelectionTransform::ShiftLeft},
    {CActionRegistry::kShiftRight, ESelectionTransform::ShiftRight},
    {CActionRegistry::kShiftUp, ESelectionTransform::ShiftUp},
    {CActionRegistry::kShiftDown, ESelectionTransform::ShiftDown},
    {CActionRegistry::kRotate90, ESelectionTransform::Rotate90},
    {CActionRegistry::kRepeatDown, ESelectionTransform::RepeatDown},
};

} // namespace

void CMainView::ConnectMenuCommands() {
    const auto on = [this](CActionRegistry::EAction action, auto run) {
        connect(&m_actions->Get(action), &QAction::triggered, this, run);
    };
    on(kFillWeave, [this] { OnFillWeave(); });
    for (const STransformCommand& command : kTransformCommands)
        on(command.action, [this, t = command.transform] { OnTransform(t); });
    on(kInsertPicks, [this] { OnInsertPicks(); });
    on(kZoomIn, [this] { m_panel->StepZoom(1); });
    on(kZoomOut, [this] { m_panel->StepZoom(-1); });
    on(kZoomReset, [this] { m_panel->SetZoom(grid::kZoomNormal); });
    on(kRecentFiles, [this] { OpenRecentFilesMenu(); });
    on(kShortcuts, [this] { OpenShortcuts(nullptr); });
    on(kCheck, [this] { OnCheck(); });
    // The window's shortcuts; the modes have none and select all is the grid's key.
    for (int a = kZoomIn; a <= kCheck; ++a)
        addAction(&m_actions->Get(static_cast<CActionRegistry::EAction>(a)));
    on(kGoToPick, [this] { OnGoToPick(); });
    // A QAction's shortcut needs a widget that holds the action; connecting its signal does not
    // provide one.
    addAction(&m_actions->Get(kGoToPick));
}

void CMainView::OpenGridContextMenu(const QPoint& globalPos) {
    OpenContextMenu(EMenuPlace::Grid, globalPos);
}

void CMainView::OpenContextMenu(EMenuPlace place, const QPoint& globalPos) {
    // The commit comes before the states are renewed, because the committed number can change what
    // the conditions see. Both updates come before the menu is filled, so it opens with current
    // states.
    CommitGridInput();
    UpdateCommandStates();
    UpdateMenuCommandStates();
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this call: it is on the heap and deletes
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillContextMenu(*menu, *m_actions, place);
    if (QMenu* recent = FindRecentFilesMenu(*menu))
        FillRecentFilesMenu(*recent);
    menu->popup(globalPos);
}

// Pack keeps its state: its shortcut is Qt's, and a state set here would last until the next menu.
void CMainView::UpdateMenuCommandStates() {
    // Without a document neither step is offered, and the history is not asked.
    m_actions->Get(kUndo).setEnabled(Doc() && GetHistory().CanUndo());
    m_actions->Get(kRedo).setEnabled(Doc() && GetHistory().CanRedo());
    m_actions->Get(kFillWeave).setEnabled(CanEditSelection());
    for (const STransformCommand& command : kTransformCommands)
        m_actions->Get(command.action).setEnabled(CanTransform(command.transform));
    m_actions->Get(kInsertPicks).setEnabled(CanInsertPick());
    m_actions->Get(kGoToPick).setEnabled(CanGoToPick());
}

bool CMainView::CanEditSelection() const {
    const CLoopBody* body = m_panel->GetCurLoopBody();
    // KnifeArea decides whether the selection covers an area that can be edited; no area means
    // false, as does no current loop body.
    return body && KnifeArea(*body, m_panel->GetSelection()).has_value();
}

bool CMainView::CanTransform(ESelectionTransform transform) const {
    const CLoopBody* body = m_panel->GetCurLoopBody();
    // The transform is part of the question, so one selection may allow some transforms and refuse
    // others.
    return body && TransformArea(*body, m_panel->GetSelection(), transform).has_value();
}

void CMainView::DoSelectionEdit(EditOperationPtr edit) {
    // A null edit means there is nothing to do: no undo step is made, and selection and focus stay
    // as they are.
    if (!edit)
        return;
    m_session.Push(std::move(edit));
    m_panel->ResetSelection(false);
    m_panel->setFocus();
    // Renewed last, so that the states follow the pushed step and the reset selection.
    UpdateCommandStates();
}

void CMainView::OnFillWeave() {
    CommitGridInput();
    if (!CanEditSelection())
        return;
    // The grid's copy buffer goes along to the prompt. No value comes back when no weave was
    // chosen, and nothing is pushed then.
    const std::optional<CWeave> weave = m_prompt->AskWeave(DialogOwner(), m_panel->GetCopyBuffer());
    // The dialog may have let the document change beneath it.
    if (!weave || !CanEditSelection())
        return;
    // Index and selection are read again here, not kept from before the dialog, so the fill
    // applies to what is current now.
    DoSelectionEdit(
        MakeFillWeave(*Doc(), m_panel->GetCurLoopBodyIndex(), m_panel->GetSelection(), *weave));
}

void CMainView::OnTransform(ESelectionTransform transform) {
    CommitGridInput();
    // Tested after the commit, and again even for an action the menu showed enabled, since a
    // shortcut or another caller can arrive here without the menu's update.
    if (!CanTransform(transform))
        return;
    DoSelectionEdit(MakeTransformSelection(*Doc(), m_panel->GetCurLoopBodyIndex(),
                                           m_panel->GetSelection(), transform));
}

void CMainView::OnInsertPicks() {
    CommitGridInput();
    const CLoopBody* body = m_panel->GetCurLoopBody();
    if (!body)
        return;
    // The room left bounds the answer: a body three picks short of the maximum offers 1 to 3,
    // starting at 1. A full body returns before any question, as the range would be empty.
    const int room = CLoopBody::kMaxPickCount - body->GetPickCount();
    if (room < 1)
        return;
    const std::optional<int> count = m_prompt->AskCount(
        DialogOwner(), ui::Tr(ui::kInsertPicksCaption), ui::Tr(ui::kInsertPicksLabel), 1, 1, room);
    // Read after the dialog, because `body` may no longer be current by then; a negative index
    // means there is no current loop body.
    const int index = m_panel->GetCurLoopBodyIndex();
    if (!count || index < 0)
        return;
    DoPickEdit(MakeInsertPicks(*Doc(), index, m_panel->GetSelection(), *count));
    EndPickOperation(true);
}

bool CMainView::CanGoToPick() const {
    // A total of 0 would leave OnGoToPick with the empty range 1 to 0.
    return Doc() && Doc()->GetTotalPicks() > 0;
}

void CMainView::OnGoToPick() {
    CommitGridInput();
    if (!CanGoToPick())
        return;
    const std::uint64_t total = Doc()->GetTotalPicks();
    const std::optional<std::uint64_t> woven =
        m_prompt->AskLargeCount(DialogOwner(), ui::Tr(ui::kGoToPickCaption),
                                ui::Tr(ui::kGoToPickLabel).arg(total), 1, 1, total);
    // The document is tested again because it may have been closed while the question was open.
    if (!woven || !Doc())
        return;
    // The user counts woven picks from 1 and Locate from 0, so the answer 1 looks up 0 and the
    // answer `total` looks up total - 1. No place found ends the command quietly.
    const std::optional<SWovenPlace> at = CWrittenOutPicks(Doc()->m_loopBodies).Locate(*woven - 1);
    if (!at)
        return;
    ShowPick(static_cast<int>(at->place.loopBody), static_cast<int>(at->place.pick));
    m_panel->setFocus();
    // The place is shown in the grid before this box opens. Its parts count from 0 and are shown
    // from 1: loop body 0, pick 4, pass 2 reads as 1, 5 and 3.
    m_prompt->ShowInformation(DialogOwner(),
                              ui::Tr(ui::kGoToPickPlace)
                                  .arg(*woven)
                                  .arg(at->place.loopBody + 1)
                                  .arg(at->place.pick + 1)
                                  .arg(at->pass + 1),
                              ui::Tr(ui::kGoToPickCaption));
}

// ---- Recent files ----

void CMainView::NoteRecentFile(const std::filesystem::path& path) {
    ::NoteRecentFile(m_recentFiles, QStringFromPath(path));
}

void CMainView::FillRecentFilesMenu(QMenu& menu) {
    // An empty list still gets one disabled entry, so the menu never opens blank.
    if (m_recentFiles.isEmpty()) {
        menu.addAction(ui::Tr(ui::kNoRecentFiles))->setEnabled(false);
        return;
    }
    int number = 0;
    // The number is filled in before the path, so a "%1" inside a file name is not taken for a
    // placeholder. As the first entry, a file named a&b gets a caption that starts with "&1" and
    // ends in "a&&b", which shows a single ampersand.
    for (const QString& path : m_recentFiles) {
        // The number is the entry's accelerator; an ampersand in a name is no accelerator.
        const QString caption = QStringLiteral("&%1 %2").arg(++number).arg(
            QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&")));
        // The path is captured by value: the click comes after this loop has ended, and opening
        // the file can remove the entry from m_recentFiles.
        connect(menu.addAction(caption), &QAction::triggered, this,
                [this, path] { OpenRecentFile(path); });
    }
}

void CMainView::OpenRecentFilesMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillRecentFilesMenu(*menu);
    // Opens at the top left corner of the loop-body list, since a shortcut brings no mouse
    // position.
    menu->popup(m_list->mapToGlobal(QPoint(0, 0)));
}

bool CMainView::OpenRecentFile(const QString& path) {
    // Only a file that no longer exists is dropped here, with every equal entry. One that exists
    // but fails to open is left to OpenDocument, whose result is returned.
    if (!QFileInfo::exists(path)) {
        m_recentFiles.removeAll(path);
        m_prompt->ShowError(this, ui::Tr(ui::kReadErrorText), ui::Tr(ui::kReadErrorCaption));
        return false;
    }
    return OpenDocument(path);
}
