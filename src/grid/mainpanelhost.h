// What the grid editor needs from the main view: its loop-body list, its buttons' states and its
// buttons.
#pragma once

class IMainPanelHost {
public:
    // The main view's buttons that the grid's shortcuts press (Ctrl+C, Ctrl+V, Delete).
    enum class ECommand { CopySelection, Paste, EraseSelection };

    virtual ~IMainPanelHost() = default;

    // Item count of the loop-body list.
    virtual int GetLoopBodyItemCount() const = 0;
    // Index of the list's first selected item, -1 when none is selected.
    virtual int GetSelectedLoopBodyItem() const = 0;

    // Enables and disables the command buttons.
    virtual void UpdateCommandStates() = 0;
    // Acts exactly as a click on the button: the view runs the operation only while the button is
    // enabled.
    virtual void SendPanelCommand(ECommand command) = 0;
};
