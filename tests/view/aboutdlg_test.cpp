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

TEST(AboutDlg, LegendDrawnOnlyInsideItsTwoLines) {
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
    EXPECT_EQ(inkIn(0, 24, 0, 320), 0);
    EXPECT_EQ(inkIn(62, 120, 0, 320), 0);
    EXPECT_EQ(inkIn(0, 120, 0, 10), 0);
}

} // namespace
