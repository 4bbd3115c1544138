// Qt's own texts (message-box buttons, file dialogs) in Chinese, as the system's dialogs read.
#pragma once

class QCoreApplication;

// Loads Qt's Chinese translation, from a "translations" folder beside the program (where the
// Windows build ships it) or else from Qt's own translations folder; false when neither has it.
bool InstallQtTranslation(QCoreApplication& app);
