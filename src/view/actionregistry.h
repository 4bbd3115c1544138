// Every command the user can give, one QAction each: the command buttons, then the commands
// without a button, the three editing modes and the grid's select all among them. A button or a
// mode item shows and triggers its action; the keyboard finds an action by its shortcut. Context
// menus and a translated UI take their commands from here.
#pragma once

#include <QAction>
#include <QObject>
#include <array>

class CActionRegistry : public QObject {
    Q_OBJECT

public:
    // The command buttons in the order they are created, then the commands without a button.
    enum EAction {
        kNew,
        kOpen,
        kSave,
        kSaveAs,
        kClose,
        kSetting,
        kHelp,
        kAppendLoopBody,
        kInsertLoopBody,
        kMoveLoopBodyUp,
        kMoveLoopBodyDown,
        kCopyLoopBody,
        kDeleteLoopBody,
        kPreview,
        kDownload,
        kAppendPick,
        kInsertPick,
        kEraseSelection,
        kDeleteSelectedPicks,
        kCopySelection,
        kPaste,
        kUndo,
        kRedo,
        kPack,
        kFillWeave,
        kMirrorLeftRight,
        kMirrorTopBottom,
        kInvertSelection,
        kShiftLeft,
        kShiftRight,
        kShiftUp,
        kShiftDown,
        kRotate90,
        kRepeatDown,
        kInsertPicks,
        kZoomIn,
        kZoomOut,
        kZoomReset,
        kRecentFiles,
        kShortcuts,
        kCheck,
        // The mode group's items in their order, checkable, one of them checked.
        kDrawMode,
        kEraseMode,
        kCopyMode,
        kSelectAll,
        kJobSheet,
        kCompareFile,
        kCompareChip,
        kGoToPick,
        kActionCount
    };
    static constexpr int kButtonCount = kUndo;

    // The actions with their captions, tooltips and shortcuts; every one enabled. From kPack to
    // kShortcuts the shortcuts are Qt's, on the window that the view adds them to.
    explicit CActionRegistry(QObject* parent = nullptr);

    QAction& Get(EAction action) const { return *m_actions[action]; }
    // Among the commands that the frame's keys give (new, open, save, close, download, undo,
    // redo; the grid's own keys are the grid's), the action whose shortcut is `key` with Control
    // and the Shift in `modifiers`, else the one whose shortcut is `key` with Control alone
    // (Ctrl+Shift+S saves); null for none.
    QAction* FindFrameShortcut(int key, Qt::KeyboardModifiers modifiers) const;

private:
    std::array<QAction*, kActionCount> m_actions{};
};
