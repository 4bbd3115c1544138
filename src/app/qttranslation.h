// The editor's texts and Qt's own (message-box buttons, file dialogs) in the interface's language.
#pragma once

#include "doc/language.h"

class QCoreApplication;

// Loads Qt's Chinese translation: the one built into the program (Windows), else from a
// "translations" folder beside the program or from Qt's own translations folder; false when
// none has it.
bool InstallQtTranslation(QCoreApplication& app);

// The interface in `language`: the editor's texts (Chinese are the source texts; English is built
// into the program), Qt's own texts, and the matching locale as Qt's default, so that the file
// dialog gives sizes and dates in that language too. False when a translation is missing.
bool InstallTranslation(QCoreApplication& app, ELanguage language);
