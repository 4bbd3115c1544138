// The main view's "预览" button opens the preview of the document it holds.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/zembobutton.h"
#include "grid/dlgloomsetup.h"
#include "grid/dlgpreview.h"
#include "view/mainview.h"

namespace {

TEST(MainViewPreview, ButtonOpensThePreviewOfTheDocument) {
    CDocSession session;
    CMainView view(session, nullptr, 3,
                   5); // its new document: one loop body of 5 picks woven 3 times
    view.resize(1024, 700);
    view.show();
    ASSERT_TRUE(session.GetDoc());
    QString title;
    QTimer::singleShot(0, &view, [&title] {
        if (auto* dialog = qobject_cast<CDlgPreview*>(QApplication::activeModalWidget())) {
            title = dialog->GetPanel().GetTitleText();
            dialog->reject();
        }
    });
    QTest::mouseClick(&view.GetButton(CMainView::kPreview), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("预览所有的数据 - 总纬数(15)"));
}

// The loom setup changed from the preview is the editor's from then on; the cloth follows it.
TEST(MainViewPreview, TheLoomSetupChangedInThePreviewIsKept) {
    CDocSession session;
    CMainView view(session, nullptr, 1, 2);
    view.resize(1024, 700);
    view.show();
    int shownShafts = 0;
    QTimer::singleShot(0, &view, [&shownShafts] {
        auto* preview = qobject_cast<CDlgPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        QTimer::singleShot(0, preview, [] {
            if (auto* setup = qobject_cast<CDlgLoomSetup*>(QApplication::activeModalWidget())) {
                setup->GetShafts().setValue(4);
                setup->accept();
            }
        });
        preview->GetViewAction(CDlgPreview::kLoomSetup).trigger();
        shownShafts = preview->GetLoomSetup().shafts;
        preview->reject();
    });
    QTest::mouseClick(&view.GetButton(CMainView::kPreview), Qt::LeftButton);
    EXPECT_EQ(shownShafts, 4);
    EXPECT_EQ(view.m_loomSetup.shafts, 4);
    EXPECT_EQ(view.GetLoomSetup().shafts, 4);
}

} // namespace
