/*
 * Collects the keyboard shortcuts as pairs of key and command text and shows them in a read-only
 * table. The dialog's constructor calls ListShortcuts once and copies the result, so an open
 * dialog does not follow later changes to the actions.
 */
#include "view/shortcutsdlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "res/texts.h"

std::vector<std::pair<QString, QString>> ListShortcuts(const CActionRegistry& actions) {
    std::vector<std::pair<QString, QString>> list;
    for (int a = 0; a < CActionRegistry::kActionCount; ++a) {
        const QAction& action = actions.Get(static_cast<CActionRegistry::EAction>(a));
        QStringList keys;
        for (const QKeySequence& key : action.shortcuts())
            keys.append(key.toString(QKeySequence::NativeText));
        // An action without a shortcut gets no row; one with several gets a single row, its keys
        // joined as in "Ctrl+C、Ctrl+Ins".
        if (!keys.isEmpty())
            list.emplace_back(keys.join(QStringLiteral("、")), action.text());
    }
    // The grid's keys come from a text table and not from the registry, so they are added
    // separately.
    for (const auto& [key, command] : ui::kGridKeys)
        list.emplace_back(ui::Tr(key), ui::Tr(command));
    return list;
}

CShortcutsDlg::CShortcutsDlg(const CActionRegistry& actions, QWidget* owner) : QDialog(owner) {
    setWindowTitle(ui::Tr(ui::kShortcuts));
    const std::vector<std::pair<QString, QString>> list = ListShortcuts(actions);
    auto* table = new QTableWidget(static_cast<int>(list.size()), 2, this);
    table->setHorizontalHeaderLabels(
        {ui::Tr(ui::kShortcutsKeyColumn), ui::Tr(ui::kShortcutsCommandColumn)});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto& [key, command] = list[static_cast<std::size_t>(row)];
        // The table takes ownership of its items.
        table->setItem(row, 0, new QTableWidgetItem(key));
        table->setItem(row, 1, new QTableWidgetItem(command));
    }
    // Sizes are measured from the cells' contents, so this must follow the filling of the table.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it is rejected that fires, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(520, 480);
}
