/*
 * Checks the about dialog by sending it keys and by counting the pixels it paints, then the
 * shortcut list behind its F1 key. The painting test takes the pixel at (2, 2) as background and
 * counts whatever differs from it as ink, so it depends on where the text lies and not on its
 * wording. The F1 test puts a counter in place of the second page, which shows that the key calls
 * the page without closing the dialog. The list itself is built from a fresh action registry and
 * needs no dialog.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "res/texts.h"
#include "view/aboutdlg.h"
#include "view/shortcutsdlg.h"

namespace {

TEST(AboutDlg, CaptionSizeAndKeysThatClose) {
    // Each key gets a new dialog, because a dialog that has closed could not show what the next
    // key does.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        CAboutDlg dlg(nullptr);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("帮助"));
        EXPECT_EQ(dlg.size(), QSize(320, 120));
        dlg.show();
        EXPECT_EQ(dlg.frameGeometry().size(), QSize(320, 120)) << "the frame is part of the size";
        QTest::keyClick(&dlg, key);
        EXPECT_FALSE(dlg.isVisible()) << key;
        EXPECT_EQ(dlg.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
    }
}

TEST(AboutDlg, LegendAndVersionDrawnOnlyInsideTheirThreeLines) {
    CAboutDlg dlg(nullptr);
    const QImage image = dlg.grab().toImage();
    const QRgb background = image.pixel(2, 2);
    auto inkIn = [&](int top, int bottom, int left, int right) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += image.pixel(x, y) != background;
        return ink;
    };
    // The three lines occupy rows 24 to 41, 44 to 61 and 64 to 81, since `bottom` and `right` are
    // exclusive.
    EXPECT_GT(inkIn(24, 42, 10, 310), 0);
    EXPECT_GT(inkIn(44, 62, 10, 310), 0);
    // The version line fits the dialog: its ink ends well inside the right edge.
    EXPECT_GT(inkIn(64, 82, 10, 160), 0);
    EXPECT_EQ(inkIn(64, 82, 300, 320), 0);
    EXPECT_EQ(inkIn(0, 24, 0, 320), 0);
    EXPECT_EQ(inkIn(82, 120, 0, 320), 0);
    // The legend keeps its left margin (the version's "T" may blur a pixel into it).
    EXPECT_EQ(inkIn(0, 64, 0, 10), 0);
}

TEST(AboutDlg, F1OpensTheShortcutsPageWhichListsEveryCommandKeyAndTheGridsKeys) {
    CAboutDlg dlg(nullptr);
    int opened = 0;
    // The callback must be set before the key is sent; it only counts, so no second window opens.
    dlg.SetSecondPage([&opened] { ++opened; });
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dlg.isVisible());

    const CActionRegistry actions;
    const auto list = ListShortcuts(actions);
    const auto has = [&list](const QString& key, const QString& command) {
        return std::find(list.begin(), list.end(), std::pair(key, command)) != list.end();
    };
    const QAction& redo = actions.Get(CActionRegistry::kRedo);
    // A command with two keys is one entry, its keys joined by "、".
    EXPECT_TRUE(has(QStringLiteral("Ctrl+Y、Ctrl+Shift+Z"), redo.text()));
    EXPECT_TRUE(has(QStringLiteral("Ctrl+0"), actions.Get(CActionRegistry::kZoomReset).text()));
    EXPECT_TRUE(has(QStringLiteral("Ctrl+R"), actions.Get(CActionRegistry::kRecentFiles).text()));
    EXPECT_TRUE(
        has(QString::fromUtf8(ui::kGridKeys[0][0]), QString::fromUtf8(ui::kGridKeys[0][1])));
    // Commands without a key are not listed.
    for (const auto& entry : list)
        EXPECT_NE(entry.second, actions.Get(CActionRegistry::kMirrorLeftRight).text());
}

} // namespace
