#include <QTest>
#include <gtest/gtest.h>

#include "view/aboutdlg.h"

namespace {

TEST(AboutDlg, CaptionSizeAndKeysThatClose) {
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

} // namespace
