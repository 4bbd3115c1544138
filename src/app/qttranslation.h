// Qt's own texts (message-box buttons, file dialogs) in Chinese, as the system's dialogs read.
#pragma once

class QCoreApplication;

// Loads Qt's Chinese translation: the one built into the program (Windows), else from a
// "translations" folder beside the program or from Qt's own translations folder; false when
// none has it.
bool InstallQtTranslation(QCoreApplication& app);
