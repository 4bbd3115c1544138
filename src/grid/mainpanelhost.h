// What the grid editor needs from the main view: its loop-body list, its refreshes and its buttons.
#pragma once

#include "doc/editoperations.h"

class IMainPanelHost {
public:
    // The main view's buttons that the grid's shortcuts press (Ctrl+C, Ctrl+V, Delete).
    enum class ECommand { CopySelection, Paste, EraseSelection };

    virtual ~IMainPanelHost() = default;

    // Item count of the loop-body list.
    virtual int GetLoopBodyItemCount() const = 0;
    // Index of the list's first selected item, -1 when none is selected.
    virtual int GetSelectedLoopBodyItem() const = 0;

    // Renews the window title (when it changed) and the total-picks display.
    virtual void UpdateTitleAndTotal() = 0;
    // Enables and disables the command buttons.
    virtual void UpdateCommandStates() = 0;
    // Applies an edit to the current document as the newest step of its history.
    virtual void PushEdit(EditOperationPtr edit) = 0;
    // Acts exactly as a click on the button: the view runs the operation only while the button is
    // enabled.
    virtual void SendPanelCommand(ECommand command) = 0;
};
