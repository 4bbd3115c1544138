// The context menus: which commands of the registry each one shows, in one table.
#pragma once

#include "view/actionregistry.h"

class QMenu;

// Where a context menu opens: the grid (its header band, its row numbers, the Menu key) or the
// loop-body list.
enum class EMenuPlace : unsigned { Grid = 1, LoopBodyList = 2 };

// `menu`, a new one, filled with the commands of `place`, in the table's order. The recent
// files' entry is a submenu left empty for the view to fill.
void FillContextMenu(QMenu& menu, const CActionRegistry& actions, EMenuPlace place);

// The submenu FillContextMenu made for the recent files, null when the place shows none.
QMenu* FindRecentFilesMenu(const QMenu& menu);
