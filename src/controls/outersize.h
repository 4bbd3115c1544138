// Holds a dialog's outer size, frame included, at a fixed number of pixels.
#pragma once

class QDialog;
class QSize;

// Call when the dialog is shown: once the window has its frame, the client area gives way to it
// and the dialog stays centred where it was placed over its owner.
void KeepOuterSize(QDialog& dialog, const QSize& outer);
