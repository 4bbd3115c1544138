// The check with the loom setup: before a download, and as a command listing every finding.
#include <QTimer>

#include "view/dlgcheck.h"
#include "view/dlgdownload.h"
#include "viewfixture.h"

namespace {

using CheckTest = MainViewTest;

// Loop bodies of 3 and 4 picks, each pick lifting shaft 1, except pick 3 of the second, which
// lifts nothing.
void MakeOneFaultyPick() {
    for (CLoopBody& body : Doc()->m_loopBodies)
        for (CPickRow& pick : body.m_picks)
            pick.m_data[0] = 1;
    Doc()->GetLoopBody(1).GetPick(2).m_data[0] = 0;
}

// A pick that lifts nothing stops the loom: the download asks first, listing the first findings,
// and No leaves the dialog closed.
TEST_F(CheckTest, DownloadOfAPickThatLiftsNothingAsksFirstAndNoStopsIt) {
    bool dialogOpened = false;
    const auto watch = [this, &dialogOpened] {
        QTimer::singleShot(0, m_view, [&dialogOpened] {
            if (auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget())) {
                dialogOpened = true;
                dialog->reject();
            }
        });
    };
    watch();
    Click(CMainView::kDownload); // the new document: 20 picks that lift nothing
    ASSERT_EQ(m_prompt->m_yesNoQuestions.size(), 1u);
    EXPECT_EQ(m_prompt->m_yesNoQuestions[0].caption, QStringLiteral("下载前检查"));
    const QString text = m_prompt->m_yesNoQuestions[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("按织机设置检查，程序有 20 处问题")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("循环体 1 第 5 纬（织第 5 纬）：使用的 24 片综框一片也不提")));
    EXPECT_FALSE(text.contains(QStringLiteral("第 6 纬"))) << "the first five only";
    EXPECT_TRUE(text.contains(QStringLiteral("……（用“检查程序”查看全部）")));
    EXPECT_FALSE(dialogOpened);

    // Every shaft in use lifted does not interlace either.
    MakeLoopBodies({3, 4});
    MakeOneFaultyPick();
    m_view->m_loomSetup.shafts = 2;
    Doc()->GetLoopBody(0).GetPick(1).m_data[1] = 1;
    watch();
    Click(CMainView::kDownload);
    ASSERT_EQ(m_prompt->m_yesNoQuestions.size(), 2u);
    EXPECT_EQ(m_prompt->m_yesNoQuestions[1].text,
              QStringLiteral("按织机设置检查，程序有 2 处问题，上机可能停车或织坏布：\n\n"
                             "循环体 1 第 2 纬（织第 2 纬）：使用的 2 片综框全部提起\n"
                             "循环体 2 第 3 纬（织第 6 纬）：使用的 2 片综框一片也不提"
                             "\n\n仍然要下载吗？"));
    EXPECT_FALSE(dialogOpened);
}

// The check command lists every finding; choosing one selects its pick in the grid.
TEST_F(CheckTest, CheckCommandListsEveryFindingAndChoosingOneSelectsItsPick) {
    MakeLoopBodies({3, 4});
    MakeOneFaultyPick();
    Doc()->GetLoopBody(0).m_nLoopCount = 0;
    EXPECT_EQ(m_view->GetActions().Get(CActionRegistry::kCheck).shortcut(),
              QKeySequence(Qt::Key_F7));

    QStringList lines;
    QString summary;
    QTimer::singleShot(0, m_view, [this, &lines, &summary] {
        auto* dialog = qobject_cast<CDlgCheck*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        summary = dialog->GetSummary().text();
        for (int row = 0; row < dialog->GetList().count(); ++row)
            lines << dialog->GetList().item(row)->text();
        dialog->GetList().setCurrentRow(1);
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(Panel().GetSelection(), (CSelection{0, 2, 39, 2}));
        dialog->accept();
    });
    m_view->GetActions().Get(CActionRegistry::kCheck).trigger();
    EXPECT_EQ(summary, QStringLiteral("程序检查：2"));
    EXPECT_EQ(
        lines,
        (QStringList{QStringLiteral("循环体 1：一纬也不织：循环次数为 0"),
                     QStringLiteral("循环体 2 第 3 纬（织第 3 纬）：使用的 24 片综框一片也不提")}));
}

} // namespace
