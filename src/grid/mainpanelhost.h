// What the grid editor needs from the main view: its loop-body list and its commands' states.
#pragma once

class IMainPanelHost {
public:
    virtual ~IMainPanelHost() = default;

    // Item count of the loop-body list.
    virtual int GetLoopBodyItemCount() const = 0;
    // Index of the list's first selected item, -1 when none is selected.
    virtual int GetSelectedLoopBodyItem() const = 0;

    // Enables and disables the commands.
    virtual void UpdateCommandStates() = 0;
};
