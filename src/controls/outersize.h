// Holds a window's outer size, frame included, at a fixed number of pixels.
#pragma once

#include <Qt>
#include <functional>

class QDialog;
class QSize;
class QWidget;

// A fixed-size dialog's frame: caption with window menu and close box, no minimise or maximise box.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Runs `apply` as soon as the shown window's frame is known: at once on Windows; on X11 the
// window manager frames the window some time after it was mapped, and the frame is known from the
// next event the window gets.
void WhenFrameKnown(QWidget& window, std::function<void()> apply);

// Call when the dialog is shown: once its frame is known, the client area gives way to it and the
// dialog stays centred where it was placed over its owner.
void KeepOuterSize(QDialog& dialog, const QSize& outer);
