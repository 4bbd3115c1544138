// The help dialog's second page: every shortcut of the commands and the grid's own keys.
#pragma once

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "view/actionregistry.h"

// Key and command, the commands' in the registry's order, then the grid's keys.
std::vector<std::pair<QString, QString>> ListShortcuts(const CActionRegistry& actions);

class CShortcutsDlg : public QDialog {
    Q_OBJECT

public:
    CShortcutsDlg(const CActionRegistry& actions, QWidget* owner);
};
