/*
 * Builds the context menus of the grid and the loop-body list from one table. FillContextMenu
 * walks the table once, skips entries whose place bits don't match and turns the others into
 * separators, plain commands or submenu items. The recent files' submenu is given an object name,
 * by which FindRecentFilesMenu gets it back later.
 */
#include "view/contextmenu.h"

#include <QMenu>

#include "res/texts.h"

namespace {

using A = CActionRegistry;

// Places are bits, so that one entry can serve both: kGrid | kList is 1 | 2 = 3.
constexpr unsigned kGrid = static_cast<unsigned>(EMenuPlace::Grid);
constexpr unsigned kList = static_cast<unsigned>(EMenuPlace::LoopBodyList);
// One past the last command, so it is no valid index and must be handled before actions.Get.
constexpr auto kSeparator = A::kActionCount;

struct SMenuEntry {
    A::EAction action; // kSeparator: a line
    unsigned places;
    const char* submenu = nullptr; // the entry goes into the submenu of this caption
};

// Every entry of every context menu: a command is added to the menus with one line here.
constexpr SMenuEntry kEntries[] = {
    {A::kUndo, kGrid | kList},
    {A::kRedo, kGrid | kList},
    {kSeparator, kGrid | kList},
    {A::kFillWeave, kGrid},
    {A::kMirrorLeftRight, kGrid, ui::kTransformMenu},
    {A::kMirrorTopBottom, kGrid, ui::kTransformMenu},
    {A::kInvertSelection, kGrid, ui::kTransformMenu},
    {A::kShiftLeft, kGrid, ui::kTransformMenu},
    {A::kShiftRight, kGrid, ui::kTransformMenu},
    {A::kShiftUp, kGrid, ui::kTransformMenu},
    {A::kShiftDown, kGrid, ui::kTransformMenu},
    {A::kRotate90, kGrid, ui::kTransformMenu},
    {A::kRepeatDown, kGrid, ui::kTransformMenu},
    {A::kInsertPicks, kGrid},
    {A::kDeleteSelectedPicks, kGrid},
    {kSeparator, kGrid},
    {A::kCopySelection, kGrid},
    {A::kPaste, kGrid},
    {A::kEraseSelection, kGrid},
    {kSeparator, kGrid},
    {A::kZoomIn, kGrid, ui::kZoomMenu},
    {A::kZoomOut, kGrid, ui::kZoomMenu},
    {A::kZoomReset, kGrid, ui::kZoomMenu},
    {A::kRecentFiles, kList},
    {kSeparator, kList},
    {A::kAppendLoopBody, kList},
    {A::kInsertLoopBody, kList},
    {A::kCopyLoopBody, kList},
    {A::kDeleteLoopBody, kList},
    {A::kPack, kList},
    {kSeparator, kGrid | kList},
    {A::kCheck, kGrid | kList},
    {A::kGoToPick, kGrid | kList},
    {A::kCompareFile, kGrid | kList},
    {A::kCompareChip, kGrid | kList},
    {A::kJobSheet, kList},
    {kSeparator, kGrid | kList},
    {A::kShortcuts, kGrid | kList},
};

constexpr char kRecentFilesMenuName[] = "recentFiles";

} // namespace

void FillContextMenu(QMenu& menu, const CActionRegistry& actions, EMenuPlace place) {
    const auto where = static_cast<unsigned>(place);
    QMenu* submenu = nullptr;
    const char* submenuCaption = nullptr;
    for (const SMenuEntry& entry : kEntries) {
        if (!(entry.places & where))
            continue;
        if (entry.action == kSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction& action = actions.Get(entry.action);
        if (entry.action == A::kRecentFiles) {
            // Only the caption of the action is used; the action itself isn't added.
            QMenu* recent = menu.addMenu(action.text());
            recent->setObjectName(QLatin1String(kRecentFilesMenuName));
            continue;
        }
        if (!entry.submenu) {
            // A menu doesn't own an action added this way, so destroying the menu leaves the
            // registry's action alive.
            menu.addAction(&action);
            continue;
        }
        // Compares addresses, so entries of one submenu must name the same constant. Only the
        // latest submenu is remembered: plain entries between don't break it, but an entry of
        // another submenu does.
        if (entry.submenu != submenuCaption) {
            submenu = menu.addMenu(ui::Tr(entry.submenu));
            submenuCaption = entry.submenu;
        }
        submenu->addAction(&action);
    }
}

QMenu* FindRecentFilesMenu(const QMenu& menu) {
    return menu.findChild<QMenu*>(QLatin1String(kRecentFilesMenuName));
}
