/*
 * Builds the QAction of each command and finds some of them by key. The numeric value of EAction
 * ties it together: it indexes the action array and, split at kButtonCount, the two text tables,
 * so a new command needs the matching place in enum and table. The constructor creates the actions
 * first, then gives them shortcuts, further tooltips and the checkable modes; the shortcut
 * contexts it sets decide which keys are left to Qt. FindFrameShortcut reads the shortcuts back
 * from the actions, so a key is written down only once.
 */
#include "view/actionregistry.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QList>
#include <iterator>

#include "res/texts.h"

namespace {

// A row's position is its command: kButtonTexts needs one row for each button, since a missing row
// would compile and leave null texts at the end, and a swapped pair would label two commands
// wrongly.
struct SActionText {
    const char* caption;
    const char* toolTip;
};

// In the order of EAction, up to the buttons' end.
constexpr SActionText kButtonTexts[CActionRegistry::kButtonCount] = {
    {ui::kNew, ui::kNewTip},
    {ui::kOpen, ui::kOpenTip},
    {ui::kSave, ui::kSaveTip},
    {ui::kSaveAs, ui::kSaveAsTip},
    {ui::kClose, ui::kCloseTip},
    {ui::kSetting, ui::kSettingTip},
    {ui::kHelp, ui::kHelpTip},
    {ui::kAppendLoopBody, ui::kAppendLoopBodyTip},
    {ui::kInsertLoopBody, ui::kInsertLoopBodyTip},
    {ui::kMoveLoopBodyUp, ui::kMoveLoopBodyUpTip},
    {ui::kMoveLoopBodyDown, ui::kMoveLoopBodyDownTip},
    {ui::kCopyLoopBody, ui::kCopyLoopBodyTip},
    {ui::kDeleteLoopBody, ui::kDeleteLoopBodyTip},
    {ui::kPreview, ui::kPreviewTip},
    {ui::kDownload, ui::kDownloadTip},
    {ui::kAppendPick, ui::kAppendPickTip},
    {ui::kInsertPick, ui::kInsertPickTip},
    {ui::kEraseSelection, ui::kEraseSelectionTip},
    {ui::kDeleteSelectedPicks, ui::kDeleteSelectedPicksTip},
    {ui::kCopySelection, ui::kCopySelectionTip},
    {ui::kPaste, ui::kPasteTip},
};

// In the order of EAction, from the buttons' end.
constexpr const char* kMoreCaptions[] = {ui::kUndo,
                                         ui::kRedo,
                                         ui::kPack,
                                         ui::kFillWeave,
                                         ui::kMirrorLeftRight,
                                         ui::kMirrorTopBottom,
                                         ui::kInvertSelection,
                                         ui::kShiftLeft,
                                         ui::kShiftRight,
                                         ui::kShiftUp,
                                         ui::kShiftDown,
                                         ui::kRotate90,
                                         ui::kRepeatDown,
                                         ui::kInsertPicks,
                                         ui::kZoomIn,
                                         ui::kZoomOut,
                                         ui::kZoomReset,
                                         ui::kRecentFiles,
                                         ui::kShortcuts,
                                         ui::kCheckCommand,
                                         ui::kDrawMode,
                                         ui::kEraseMode,
                                         ui::kCopyMode,
                                         ui::kSelectAll,

                                         ui::kJobSheet,
                                         ui::kCompareFile,
                                         ui::kCompareChip,
                                         ui::kGoToPick};
// Compares the counts only (49 commands less 21 buttons make 28 captions); the order has to be
// kept by hand.
static_assert(std::size(kMoreCaptions) ==
                  CActionRegistry::kActionCount - CActionRegistry::kButtonCount,
              "a caption for every command beyond the buttons");

QKeySequence Ctrl(Qt::Key key, Qt::KeyboardModifiers more = {}) {
    return QKeySequence(QKeyCombination(Qt::ControlModifier | more, key));
}

} // namespace

CActionRegistry::CActionRegistry(QObject* parent) : QObject(parent) {
    for (int a = 0; a < kActionCount; ++a) {
        // The registry is the parent and deletes the actions, so a menu or button may only refer
        // to them.
        auto* action = new QAction(this);
        if (a < kButtonCount) {
            action->setText(ui::Tr(kButtonTexts[a].caption));
            action->setToolTip(ui::Tr(kButtonTexts[a].toolTip));
        } else {
            // kUndo is 21 and takes caption 0. Without a tooltip of its own an action shows its
            // text as one.
            action->setText(ui::Tr(kMoreCaptions[a - kButtonCount]));
        }
        m_actions[static_cast<std::size_t>(a)] = action;
    }
    m_actions[kNew]->setShortcut(Ctrl(Qt::Key_N));
    m_actions[kOpen]->setShortcut(Ctrl(Qt::Key_O));
    m_actions[kSave]->setShortcut(Ctrl(Qt::Key_S));
    m_actions[kClose]->setShortcut(Ctrl(Qt::Key_W));
    m_actions[kDownload]->setShortcut(Ctrl(Qt::Key_D));
    m_actions[kUndo]->setShortcut(Ctrl(Qt::Key_Z));
    // The first shortcut in a list is the primary one, which menus show; the second is an
    // alternative.
    m_actions[kRedo]->setShortcuts({Ctrl(Qt::Key_Y), Ctrl(Qt::Key_Z, Qt::ShiftModifier)});
    m_actions[kPack]->setShortcut(Ctrl(Qt::Key_K, Qt::ShiftModifier));
    // Plus needs Shift on many keyboards, where the same key without it gives Equal.
    m_actions[kZoomIn]->setShortcuts({Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)});
    m_actions[kZoomOut]->setShortcut(Ctrl(Qt::Key_Minus));
    m_actions[kZoomReset]->setShortcut(Ctrl(Qt::Key_0));
    m_actions[kRecentFiles]->setShortcut(Ctrl(Qt::Key_R));
    m_actions[kCheck]->setToolTip(ui::Tr(ui::kCheckCommandTip));
    // This and the next four shortcuts keep QAction's default window context, so they work only in
    // a window where the action has been added to a widget.
    m_actions[kCheck]->setShortcut(QKeySequence(Qt::Key_F7));
    m_actions[kJobSheet]->setToolTip(ui::Tr(ui::kJobSheetTip));
    m_actions[kJobSheet]->setShortcut(Ctrl(Qt::Key_P));
    m_actions[kCompareFile]->setToolTip(ui::Tr(ui::kCompareFileTip));
    m_actions[kCompareFile]->setShortcut(Ctrl(Qt::Key_F, Qt::ShiftModifier));
    m_actions[kCompareChip]->setToolTip(ui::Tr(ui::kCompareChipTip));
    m_actions[kCompareChip]->setShortcut(Ctrl(Qt::Key_E, Qt::ShiftModifier));
    m_actions[kGoToPick]->setShortcut(Ctrl(Qt::Key_G));
    // The grid's keys, while the grid has the focus (CMainPanel::PreTranslateKey).
    m_actions[kEraseSelection]->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actions[kCopySelection]->setShortcut(Ctrl(Qt::Key_C));
    m_actions[kPaste]->setShortcut(Ctrl(Qt::Key_V));
    m_actions[kSelectAll]->setShortcut(Ctrl(Qt::Key_A));
    // Set here because select all lies beyond kPack, where the loop at the end stops.
    m_actions[kSelectAll]->setShortcutContext(Qt::WidgetShortcut);
    // An action group is exclusive by default, so checking one mode unchecks the others.
    auto* modes = new QActionGroup(this);
    for (const EAction mode : {kDrawMode, kEraseMode, kCopyMode}) {
        m_actions[mode]->setCheckable(true);
        modes->addAction(m_actions[mode]);
    }
    m_actions[kDrawMode]->setChecked(true);
    // These actions belong to no widget, so Qt's own shortcut handling never fires them: the
    // frame's filter offers every key to the grid first, then looks the shortcut up here. Pack
    // and the commands after it up to the shortcuts page are Qt's shortcuts on the view's window
    // (CMainView adds them); select all is the grid's key, as copy and paste are.
    for (int a = 0; a < kPack; ++a)
        m_actions[static_cast<std::size_t>(a)]->setShortcutContext(Qt::WidgetShortcut);
}

// Control is added to the key, not looked for in `modifiers`, so the caller should ask only about
// keys pressed with Control. Modifiers other than Shift are dropped, and an action is returned
// whether or not it is enabled.
QAction* CActionRegistry::FindFrameShortcut(int key, Qt::KeyboardModifiers modifiers) const {
    constexpr EAction kFrameActions[] = {kNew, kOpen, kSave, kClose, kDownload, kUndo, kRedo};
    const QKeySequence exact(QKeyCombination(Qt::ControlModifier | (modifiers & Qt::ShiftModifier),
                                             static_cast<Qt::Key>(key)));
    const QKeySequence control(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(key)));
    // The exact key goes through all the frame's actions before Shift is dropped: Ctrl+Shift+Z
    // finds redo, where the other order would stop at undo. Ctrl+Shift+S matches nothing exactly
    // and falls back to save.
    for (const QKeySequence& wanted : {exact, control})
        for (const EAction action : kFrameActions)
            if (m_actions[action]->shortcuts().contains(wanted))
                return m_actions[action];
    return nullptr;
}
