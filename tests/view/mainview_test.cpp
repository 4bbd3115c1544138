#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "view/aboutdlg.h"
#include "view/dlgsetting.h"

#include "viewfixture.h"

namespace {

using B = CMainView;

TEST_F(MainViewTest, ButtonsFollowTheLayoutTable) {
    const int w = 1024, h = 768;
    struct SCase {
        B::EButton button;
        QRect rect;  // left, top, width, height
    };
    const SCase cases[] = {
        {B::kNew, {4, 4, 64, 32}},           {B::kClose, {276, 4, 64, 32}},
        {B::kSetting, {364, 4, 64, 32}},     {B::kHelp, {432, 4, 64, 32}},
        {B::kPreview, {w - 136, 4, 64, 32}}, {B::kDownload, {w - 68, 4, 64, 32}},
        {B::kAppendLoopBody, {4, h - 80, 68, 24}},  {B::kMoveLoopBodyDown, {148, h - 52, 68, 24}},
        {B::kCopyLoopBody, {76, h - 80, 68, 24}},   {B::kDeleteLoopBody, {76, h - 52, 68, 24}},
        {B::kAppendPick, {w - 264, h - 80, 84, 24}}, {B::kPaste, {w - 88, h - 52, 84, 24}},
        {B::kDeleteSelectedPicks, {w - 176, h - 52, 84, 24}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(m_view->GetButton(c.button).geometry(), c.rect) << c.button;
    EXPECT_EQ(List().geometry(), QRect(4, 64, 212, h - 84 - 64));
    EXPECT_EQ(Panel().geometry(), QRect(220, 64, w - 4 - 220, h - 84 - 64));
    EXPECT_EQ(m_view->GetModeGroup().geometry(), QRect(220, h - 80, 248, 52));
    EXPECT_EQ(m_view->GetButton(B::kSave).GetText(), QStringLiteral("保存"));
    EXPECT_EQ(m_view->GetButton(B::kDownload).toolTip(),
              QStringLiteral("把当前文档的内容下载到设备中（Ctrl+D）"));
}

TEST_F(MainViewTest, RightControlsStayClearAtTheSmallestSize) {
    m_view->resize(840, 480);
    auto right = [&](B::EButton b) { return m_view->GetButton(b).geometry().right(); };
    auto left = [&](B::EButton b) { return m_view->GetButton(b).geometry().left(); };
    EXPECT_GT(left(B::kAppendPick), m_view->GetModeGroup().geometry().right());
    EXPECT_GT(m_view->GetButton(B::kPreview).geometry().left() - 120, right(B::kHelp));
}

TEST_F(MainViewTest, EtchedSeparatorsAcrossTheFullWidth) {
    const QImage image = m_view->grab().toImage();
    const QRgb dark = m_view->palette().color(QPalette::Dark).rgb();
    const QRgb light = m_view->palette().color(QPalette::Light).rgb();
    const QRgb face = m_view->palette().color(QPalette::Button).rgb();
    for (const int x : {5, 600, 1018}) {
        EXPECT_EQ(image.pixel(x, 40), dark) << x;
        EXPECT_EQ(image.pixel(x, 41), light) << x;
        EXPECT_EQ(image.pixel(x, 768 - 20), dark) << x;
        EXPECT_EQ(image.pixel(x, 768 - 19), light) << x;
        EXPECT_EQ(image.pixel(x, 768 - 21), face) << x;
    }
}

TEST_F(MainViewTest, ModeSwitchKeepsOrCollapsesTheSelection) {
    CZemboGroupBtn& group = m_view->GetModeGroup();
    const int y = group.height() / 2;
    SetSelection(2, 1, 6, 4);
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 160 + 40, y));  // 拷贝模式
    EXPECT_EQ(Panel().m_nMode, 2);
    EXPECT_EQ(Panel().m_nEndCol, 6);
    EXPECT_EQ(Panel().m_nEndRow, 4);
    EXPECT_TRUE(group.IsItemChecked(2));
    EXPECT_FALSE(group.IsItemChecked(0));

    // A click on the checked item keeps it checked: the view sets the checks itself.
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 160 + 40, y));
    EXPECT_TRUE(group.IsItemChecked(2));

    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 40, y));  // 绘图模式
    EXPECT_EQ(Panel().m_nMode, 0);
    EXPECT_EQ(Panel().m_nEndCol, 2);
    EXPECT_EQ(Panel().m_nEndRow, 1);
    EXPECT_TRUE(group.IsItemChecked(0));
    EXPECT_FALSE(group.IsItemChecked(2));

    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 80 + 40, y));  // 擦除模式
    EXPECT_EQ(Panel().m_nMode, 1);
    EXPECT_TRUE(group.IsItemChecked(1));
}

TEST_F(MainViewTest, DroppedFilesOpenTheSmallestPath) {
    const QString a = WriteProgram(QStringLiteral("a.heb"), 3);
    const QString b = WriteProgram(QStringLiteral("b.heb"), 5);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The application delivers drops only during a real drag; the view's handler is called as
    // the system's drop would call it.
    static_cast<QObject*>(m_view)->event(&drop);
    ASSERT_TRUE(g_pDoc);
    EXPECT_EQ(g_pDoc->GetPathName(), QDir::toNativeSeparators(a).toStdWString());
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("3"));
}

// Runs `answer` on the modal dialog of type Dialog once it is open.
template <class Dialog, class Answer>
void WhenOpen(Answer answer) {
    QTimer::singleShot(0, [answer] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
                return answer(*dialog);
        ADD_FAILURE() << "no dialog open";
    });
}

TEST_F(MainViewTest, SettingsChangeThePresetsOfTheNextNewDocumentOnly) {
    WhenOpen<CDlgSetting>([](CDlgSetting& dialog) {
        dialog.GetPickCountField()->setText(QStringLiteral("8"));
        dialog.GetLoopCountField()->setText(QStringLiteral("3"));
        dialog.GetOkButton()->click();
    });
    Click(B::kSetting);
    EXPECT_EQ(m_view->m_nInitWeiCount, 8);
    EXPECT_EQ(m_view->m_nInitLoopCount, 3);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 20);
    Click(B::kNew);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).GetPickCount(), 8);
    EXPECT_EQ(g_pDoc->GetLoopBody(0).m_nLoopCount, 3);
}

TEST_F(MainViewTest, HelpOpensTheAboutDialogAlsoWithoutDocument) {
    Click(B::kClose);
    bool shown = false;
    WhenOpen<CAboutDlg>([&shown](CAboutDlg& dialog) {
        shown = true;
        dialog.accept();
    });
    Click(B::kHelp);
    EXPECT_TRUE(shown);
}

} // namespace
