#include "app/qttranslation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The save question and the error boxes read as on a Chinese system.
TEST(QtTranslation, MessageBoxButtonsAreChinese) {
    // On Windows the translation is built into the program, with nothing beside it.
    ASSERT_TRUE(InstallQtTranslation(*qApp))
        << "Qt's Chinese translation is missing (Debian: qt6-translations-l10n)";
    QMessageBox box(QMessageBox::Warning, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

} // namespace
