// What the editor does before its event loop runs.
#pragma once

#include <memory>

#include "app/mainfrm.h"

class QApplication;

// The interface's language (the command line's --lang, else the setting, else the system's,
// else Chinese) and the icon, then the frame: shown, with the command line's file opened.
// `argv` is what is left once QApplication took its options.
std::unique_ptr<CMainFrame> StartEditor(QApplication& app, int argc, char** argv);

// True when the whole command line is --version.
bool AsksForVersion(int argc, char** argv);
// Prints the version and licence notice to standard output (on Windows to the console the
// editor was started from); the exit status.
int PrintEditorVersion();
