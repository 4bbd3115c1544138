// What the grid editor needs from the main view: its loop-body list and its commands' states.
#pragma once

class QPoint;
class CPickRow;

class IMainPanelHost {
public:
    virtual ~IMainPanelHost() = default;

    // The loop-body list's first selected item when it is one of the list's items, else -1.
    virtual int GetCurrentLoopBodyItem() const = 0;

    // Enables and disables the commands.
    virtual void UpdateCommandStates() = 0;

    // The grid's context menu, opened at `globalPos`.
    virtual void OpenGridContextMenu(const QPoint& globalPos) = 0;

    // A pick of the open program that the latest comparison found to differ; marked in the grid.
    virtual bool IsComparedPick(const CPickRow&) const { return false; }
};
