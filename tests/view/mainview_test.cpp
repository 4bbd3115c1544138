/*
 * Drives a real CMainView through mouse clicks, drop events, key presses and registry actions,
 * then compares geometry, pixels, the document and the total text with expected values. Each test
 * starts from the fixture's new 1024 by 768 view, whose document has one loop body of 20 picks.
 * Prompts are answered from the scripted queues in m_prompt, so an unplanned save question fails a
 * test. Two kinds of work run later than the call that causes them: a dropped file opens once
 * posted events are sent, and a modal dialog is answered by a timer that has to be armed before
 * the click that opens it.
 */
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <map>

#include "controls/zemboedit.h"
#include "controls/zembogroupbtn.h"
#include "controls/zembolable.h"
#include "view/aboutdlg.h"
#include "view/dlgsetting.h"

#include "eventroute.h"
#include "viewfixture.h"

namespace {

using namespace Qt::StringLiterals;
using B = CMainView;

// Checks positions at the fixture's start size. Controls in the right or bottom group are written
// relative to w and h, so the table shows which edge each one follows.
TEST_F(MainViewTest, ButtonsFollowTheLayoutTable) {
    // These have to equal the size that Start gives the view, since the expected rectangles are
    // computed from them: kPreview, for example, is expected at x = 1024 - 136 = 888.
    const int w = 1024, h = 768;
    struct SCase {
        B::EButton button;
        QRect rect; // left, top, width, height
    };
    const SCase cases[] = {
        {B::kNew, {4, 4, 64, 32}},
        {B::kClose, {276, 4, 64, 32}},
        {B::kSetting, {364, 4, 64, 32}},
        {B::kHelp, {432, 4, 64, 32}},
        {B::kPreview, {w - 136, 4, 64, 32}},
        {B::kDownload, {w - 68, 4, 64, 32}},
        {B::kAppendLoopBody, {4, h - 80, 68, 24}},
        {B::kMoveLoopBodyDown, {148, h - 52, 68, 24}},
        {B::kCopyLoopBody, {76, h - 80, 68, 24}},
        {B::kDeleteLoopBody, {76, h - 52, 68, 24}},
        {B::kAppendPick, {w - 264, h - 80, 84, 24}},
        {B::kPaste, {w - 88, h - 52, 84, 24}},
        {B::kDeleteSelectedPicks, {w - 176, h - 52, 84, 24}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(m_view->GetButton(c.button).geometry(), c.rect) << c.button;

    // Every button: caption, tooltip and rectangle.
    struct SButton {
        B::EButton button;
        const char16_t* caption;
        const char16_t* toolTip;
        QRect rect;
    };
    const SButton all[] = {
        {B::kNew, u"新建", u"新建一个空白文档（Ctrl+N）", {4, 4, 64, 32}},
        {B::kOpen, u"打开", u"打开一个现有文档（Ctrl+O）", {72, 4, 64, 32}},
        {B::kSave, u"保存", u"保存当前文档（Ctrl+S）", {140, 4, 64, 32}},
        {B::kSaveAs, u"另存", u"将当前文档另存为一个新文档", {208, 4, 64, 32}},
        {B::kClose, u"关闭", u"关闭当前文档（Ctrl+W）", {276, 4, 64, 32}},
        {B::kSetting, u"设置", u"设置相关的参数", {364, 4, 64, 32}},
        {B::kHelp, u"帮助", u"显示版本信息", {432, 4, 64, 32}},
        {B::kAppendLoopBody, u"追加", u"在末尾追加一个循环体", {4, h - 80, 68, 24}},
        {B::kInsertLoopBody, u"插入", u"在当前位置插入一个循环体", {4, h - 52, 68, 24}},
        {B::kMoveLoopBodyUp, u"上移", u"把当前循环体向上移动", {148, h - 80, 68, 24}},
        {B::kMoveLoopBodyDown, u"下移", u"把当前循环体向下移动", {148, h - 52, 68, 24}},
        {B::kCopyLoopBody, u"复制", u"复制当前循环体并插入到当前", {76, h - 80, 68, 24}},
        {B::kDeleteLoopBody, u"删除", u"删除当前选中的循环体", {76, h - 52, 68, 24}},
        {B::kPreview, u"预览", u"预览所有数据", {w - 136, 4, 64, 32}},
        {B::kDownload, u"下载", u"把当前文档的内容下载到设备中（Ctrl+D）", {w - 68, 4, 64, 32}},
        {B::kAppendPick, u"追加一纬", u"在末尾追加一纬", {w - 264, h - 80, 84, 24}},
        {B::kInsertPick, u"插入一纬", u"在当前位置插入一纬", {w - 264, h - 52, 84, 24}},
        {B::kEraseSelection, u"擦除所选", u"擦除被选中的数据", {w - 176, h - 80, 84, 24}},
        {B::kDeleteSelectedPicks, u"删除所选", u"删除被选中的相关纬", {w - 176, h - 52, 84, 24}},
        {B::kCopySelection, u"复制所选", u"复制选中的数据", {w - 88, h - 80, 84, 24}},
        {B::kPaste, u"粘贴", u"把先前复制的内容粘贴到当前位置", {w - 88, h - 52, 84, 24}},
    };
    // Stops the build when a button is added to the enum without a row here. It compares counts
    // alone, so a row entered twice in place of another button would still compile.
    static_assert(std::size(all) == B::kButtonCount);
    for (const SButton& c : all) {
        const CZemboButton& button = m_view->GetButton(c.button);
        EXPECT_EQ(button.GetText(), QString::fromUtf16(c.caption)) << c.button;
        EXPECT_EQ(button.toolTip(), QString::fromUtf16(c.toolTip)) << c.button;
        EXPECT_EQ(button.geometry(), c.rect) << c.button;
    }

    // The labels by their texts, and the total display.
    std::map<QString, QRect> labels;
    // Keyed by text, so the order in which findChildren returns the labels does not matter. Two
    // labels with the same text would fall into one entry.
    for (const CZemboLable* label : m_view->findChildren<CZemboLable*>())
        labels[label->GetText()] = label->geometry();
    // Comparing whole maps also fails on an extra label with another text, not just on a missing
    // or moved one. The total's label spans x = 768 to 820, where the edit checked below begins.
    EXPECT_EQ(labels, (std::map<QString, QRect>{{u"循环体列表："_s, QRect(4, 44, 212, 20)},
                                                {u"数据列表："_s, QRect(220, 44, w - 224, 20)},
                                                {u"总纬数："_s, QRect(w - 256, 4, 52, 32)}}));
    const QList<CZemboEdit*> edits = m_view->findChildren<CZemboEdit*>();
    // An assertion rather than an expectation, because edits[0] below must exist. The search
    // covers nested children too, so a second CZemboEdit anywhere under the view fails here.
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0]->geometry(), QRect(w - 204, 8, 64, 24));
    // The list begins where its label ends, at 44 + 20 = 64, and is 768 - 84 - 64 = 620 high. It
    // therefore ends at 684, four pixels above the button row at h - 80 = 688.
    EXPECT_EQ(List().geometry(), QRect(4, 64, 212, h - 84 - 64));
    EXPECT_EQ(Panel().geometry(), QRect(220, 64, w - 4 - 220, h - 84 - 64));
    EXPECT_EQ(m_view->GetModeGroup().geometry(), QRect(220, h - 80, 248, 52));
    EXPECT_EQ(m_view->GetButton(B::kSave).GetText(), QStringLiteral("保存"));
    EXPECT_EQ(m_view->GetButton(B::kDownload).toolTip(),
              QStringLiteral("把当前文档的内容下载到设备中（Ctrl+D）"));
}

// Guards against the right-anchored controls sliding over the left-anchored ones when the view is
// narrow.
TEST_F(MainViewTest, RightControlsStayClearAtTheSmallestSize) {
    m_view->resize(840, 480);
    auto right = [&](B::EButton b) { return m_view->GetButton(b).geometry().right(); };
    auto left = [&](B::EButton b) { return m_view->GetButton(b).geometry().left(); };
    // At width 840 kAppendPick starts at 840 - 264 = 576, while the mode group's last pixel is 220
    // + 248 - 1 = 467; QRect::right() is the last column inside, not the one after it.
    EXPECT_GT(left(B::kAppendPick), m_view->GetModeGroup().geometry().right());
    // The 120 steps back from the preview button to the total's label, 256 - 136 in the layout. At
    // width 840 that is 704 - 120 = 584, against 495 for the right side of kHelp.
    EXPECT_GT(m_view->GetButton(B::kPreview).geometry().left() - 120, right(B::kHelp));
}

// The row width is fixed and does not follow the list: 224 is more than the list's 212 pixels, so
// a horizontal scroll range has to exist.
TEST_F(MainViewTest, LoopBodyRowsAreOneColumnOf224PixelsThatScrollsSideways) {
    ASSERT_GT(List().count(), 0);
    EXPECT_EQ(List().visualItemRect(List().item(0)).width(), 224);
    EXPECT_LT(List().viewport()->width(), 224);
    EXPECT_GT(List().horizontalScrollBar()->maximum(), 0);
}

TEST_F(MainViewTest, EtchedSeparatorsAcrossTheFullWidth) {
    // The pixel positions below equal widget coordinates as long as the device pixel ratio is 1,
    // because grab() renders at the widget's ratio.
    const QImage image = m_view->grab().toImage();
    const QRgb dark = m_view->palette().color(QPalette::Dark).rgb();
    const QRgb light = m_view->palette().color(QPalette::Light).rgb();
    const QRgb face = m_view->palette().color(QPalette::Button).rgb();
    // One column near each side and one in the middle, so that a line stopping short of either end
    // is noticed.
    for (const int x : {5, 600, 1018}) {
        EXPECT_EQ(image.pixel(x, 40), dark) << x;
        EXPECT_EQ(image.pixel(x, 41), light) << x;
        EXPECT_EQ(image.pixel(x, 768 - 20), dark) << x;
        EXPECT_EQ(image.pixel(x, 768 - 19), light) << x;
        // The row just above the lower separator must still be background, which pins the line to
        // exactly two pixels starting at h - 20.
        EXPECT_EQ(image.pixel(x, 768 - 21), face) << x;
    }
}

TEST_F(MainViewTest, ModeSwitchKeepsOrCollapsesTheSelection) {
    CZemboGroupBtn& group = m_view->GetModeGroup();
    const int y = group.height() / 2;
    // Anchor (2, 1) and end (6, 4) differ in both directions, so a collapse to the anchor can be
    // told from an unchanged selection.
    SetSelection(2, 1, 6, 4);
    // The items are 80 pixels wide after a 4 pixel margin, so x = 4 + 160 + 40 = 204 is the middle
    // of item 2.
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 160 + 40, y)); // 拷贝模式
    EXPECT_EQ(Panel().GetTools().GetSelected(), ETool::Copy);
    EXPECT_EQ(Panel().GetSelection().m_nEndCol, 6);
    EXPECT_EQ(Panel().GetSelection().m_nEndRow, 4);
    EXPECT_TRUE(group.IsItemChecked(2));
    EXPECT_FALSE(group.IsItemChecked(0));

    // A click on the checked item keeps it checked: the view sets the checks itself.
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 160 + 40, y));
    EXPECT_TRUE(group.IsItemChecked(2));

    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 40, y)); // 绘图模式
    EXPECT_EQ(Panel().GetTools().GetSelected(), ETool::Draw);
    // Entering draw mode pulls the end back to the anchor, leaving the single cell (2, 1). Copy
    // mode above left the end at (6, 4).
    EXPECT_EQ(Panel().GetSelection().m_nEndCol, 2);
    EXPECT_EQ(Panel().GetSelection().m_nEndRow, 1);
    EXPECT_TRUE(group.IsItemChecked(0));
    EXPECT_FALSE(group.IsItemChecked(2));

    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 80 + 40, y)); // 擦除模式
    EXPECT_EQ(Panel().GetTools().GetSelected(), ETool::Erase);
    EXPECT_TRUE(group.IsItemChecked(1));
}

// The application delivers drag events only during a real drag; the view's handlers are called
// as the system's drag would call them.
void Deliver(CMainView* view, QEvent& event) {
    // event() is protected in QWidget but public in QObject, so the cast makes the call legal. It
    // is virtual and still runs the view's own handling.
    static_cast<QObject*>(view)->event(&event);
}

TEST_F(MainViewTest, DroppedFilesOpenTheSmallestPath) {
    const QString a = WriteProgram(QStringLiteral("a.heb"), 3);
    const QString b = WriteProgram(QStringLiteral("b.heb"), 5);
    QMimeData data;
    // The larger path comes first in the list, so taking simply the first URL would open b.heb and
    // give a total of 5 instead of 3.
    data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_view, drop);
    // The drop handler only queues the opening; without this the old document would still be
    // current at the checks below.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(Doc());
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(a));
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("3"));

    // Paths are compared as the system writes them: a backslash sorts after "B", a slash before.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("aB")));
    const QString inA = WriteProgram(QStringLiteral("a/z.heb"), 4);
    const QString inAB = WriteProgram(QStringLiteral("aB/y.heb"), 6);
    // The drop event refers to this same QMimeData, so the second drop sees the new URLs. The
    // differing pick counts, 4 and 6, tell which file was opened.
    data.setUrls({QUrl::fromLocalFile(inA), QUrl::fromLocalFile(inAB)});
    QDropEvent second(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_view, second);
    QCoreApplication::sendPostedEvents();
#ifdef Q_OS_WIN
    // With character codes 47 for the slash, 66 for B and 92 for the backslash, aB\y.heb sorts
    // before a\z.heb here, whereas a/z.heb sorts before aB/y.heb elsewhere.
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("6"));
#else
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("4"));
#endif
}

// Shift makes the source propose a move; the view takes a copy at every stage, and opens the file
// (with its save question) only after the drop was answered.
TEST_F(MainViewTest, ADropIsAlwaysACopyAndOpensAfterItEnded) {
    // A modified document makes the opening ask its save question, which is what reveals when the
    // opening really happens.
    Doc()->SetModified(true);
    const QString a = WriteProgram(QStringLiteral("a.heb"), 3);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(300, 300), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDragMoveEvent move(QPoint(300, 300), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(QPointF(300, 300), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    for (QDropEvent* event :
         {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
        // Confirms the premise: if the event did not propose a move, finding a copy action
        // afterwards would prove nothing.
        ASSERT_EQ(event->proposedAction(), Qt::MoveAction);
        Deliver(m_view, *event);
        EXPECT_TRUE(event->isAccepted());
        EXPECT_EQ(event->dropAction(), Qt::CopyAction);
    }
    EXPECT_EQ(m_prompt->m_nQuestions, 0) << "nothing is asked while the source waits";
    // Queued only now, so a question asked during delivery would have found an empty queue and
    // failed. No lets the opening continue without saving.
    m_prompt->m_answers.push_back(IUserPrompt::EAnswer::No);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_prompt->m_nQuestions, 1);
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(a));
}

#ifndef Q_OS_WIN
// A file manager writes a name that is not UTF-8 as its percent-encoded bytes.
TEST_F(MainViewTest, ADroppedNameThatIsNotUtf8OpensThatFile) {
    // The byte 0xFF cannot occur in valid UTF-8. The hex escape ends at the dot because that is
    // not a hex digit.
    const std::filesystem::path path = PathFromQString(m_dir.path()) / "out\xff.heb";
    // Built and saved here through the std::filesystem path, since WriteProgram takes its name as
    // a QString, which is text and not raw bytes.
    CWeaveDoc program;
    program.AppendLoopBody(CLoopBody{});
    program.GetLoopBody(0).SetPickCount(7);
    ASSERT_TRUE(program.SaveFile(path));
    QMimeData data;
    // The raw list is set instead of a QUrl so that the exact bytes are under the test's control:
    // 0xFF travels as %FF, and the slashes stay unencoded.
    data.setData(QStringLiteral("text/uri-list"),
                 "file://" + QByteArray::fromStdString(path.native()).toPercentEncoding("/") +
                     "\r\n");
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(m_view, drop);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Doc()->GetPathName().native(), path.native());
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("7"));
}
#endif

// Runs `answer` on the modal dialog of type Dialog once it is open.
template <class Dialog, class Answer> void WhenOpen(Answer answer) {
    // The timer fires once an event loop runs, which is the dialog's own loop while the click that
    // opened it is still waiting. Call this before that click, and let `answer` close the dialog,
    // or the click does not return.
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
    // The open document keeps the 20 picks from the fixture's presets; the new values appear after
    // kNew below.
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 20);
    Click(B::kNew);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 8);
    EXPECT_EQ(Doc()->GetLoopBody(0).m_nLoopCount, 3);
}

TEST_F(MainViewTest, HelpOpensTheAboutDialogAlsoWithoutDocument) {
    // Closing first leaves no document. A click on a disabled button does nothing, so `shown` also
    // proves that help stays enabled in that state.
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

namespace {

// A total wider than its display shows from its first digit, as a Win32 edit does after its text
// is set (3600000015 must not read as "0000015"); the tooltip holds the whole number.
TEST_F(MainViewTest, TotalDisplayShowsTheStartOfALongNumber) {
    // The total is 60000 * 60000 + 15 * 1 = 3600000015, which also exceeds the range of a signed
    // 32-bit integer.
    MakeLoopBodies({60000, 15});
    Doc()->GetLoopBody(0).m_nLoopCount = 60000;
    Doc()->GetLoopBody(1).m_nLoopCount = 1;
    // MakeLoopBodies computed the total with its own loop counts, 1 and 2, so it has to be
    // computed again after the counts are changed directly.
    m_view->UpdateTitleAndTotal();
    ASSERT_EQ(m_view->GetTotalText(), QStringLiteral("3600000015"));
    QLineEdit* edit = m_view->findChild<CZemboEdit*>()->GetEdit();
    EXPECT_EQ(edit->toolTip(), QStringLiteral("3600000015"));
    // Premise of the image comparison: if the whole number fitted, moving the cursor would not
    // scroll the text and the pictures could not differ for that reason.
    ASSERT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()));
    const QImage shown = edit->grab().toImage();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    EXPECT_NE(edit->grab().toImage(), shown) << "the end is elsewhere";
    edit->setCursorPosition(0);
    EXPECT_EQ(edit->grab().toImage(), shown);
}

// Each button is its action's face: caption, tooltip and enabled state come from the action, a
// click triggers it; the frame's keys find their actions by shortcut, never the grid's.
TEST_F(MainViewTest, ButtonsAndKeysAreTheRegistrysActions) {
    CActionRegistry& actions = m_view->GetActions();
    // The button's index also selects its action, so the two enumerations have to keep the same
    // order for the buttons.
    for (int b = 0; b < B::kButtonCount; ++b) {
        const QAction& action = actions.Get(static_cast<B::EButton>(b));
        EXPECT_EQ(m_view->GetButton(static_cast<B::EButton>(b)).GetText(), action.text()) << b;
        EXPECT_EQ(m_view->GetButton(static_cast<B::EButton>(b)).toolTip(), action.toolTip()) << b;
    }
    QAction& help = actions.Get(CActionRegistry::kHelp);
    help.setEnabled(false);
    EXPECT_FALSE(Enabled(B::kHelp));
    help.setEnabled(true);
    int triggered = 0;
    const auto connection = QObject::connect(&actions.Get(CActionRegistry::kAppendLoopBody),
                                             &QAction::triggered, [&triggered] { ++triggered; });
    Click(B::kAppendLoopBody);
    // The lambda holds a reference to the local `triggered`, so the connection must not outlive
    // this test body.
    QObject::disconnect(connection);
    EXPECT_EQ(triggered, 1);
    // The start document has one loop body, so two rows mean the click appended exactly once.
    EXPECT_EQ(List().count(), 2);

    // Ctrl is not among the modifiers passed. Shift does not keep S from finding save, and
    // together with Z it finds redo, as plain Y does.
    EXPECT_EQ(actions.FindFrameShortcut(Qt::Key_S, Qt::ShiftModifier),
              &actions.Get(CActionRegistry::kSave));
    EXPECT_EQ(actions.FindFrameShortcut(Qt::Key_Z, Qt::ShiftModifier),
              &actions.Get(CActionRegistry::kRedo));
    EXPECT_EQ(actions.FindFrameShortcut(Qt::Key_Y, {}), &actions.Get(CActionRegistry::kRedo));
    EXPECT_EQ(actions.FindFrameShortcut(Qt::Key_C, {}), nullptr) << "the grid's key";
    EXPECT_EQ(actions.Get(CActionRegistry::kCopySelection).shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::Key_C));
}

// The mode items and the grid's select all are the registry's actions too: a mode item's click
// triggers its action, an action triggered from elsewhere (a menu) switches the tool and the
// item's check, both are off without a document, and Ctrl+A on the grid triggers select all.
TEST_F(MainViewTest, ModesAndSelectAllAreTheRegistrysActions) {
    CActionRegistry& actions = m_view->GetActions();
    CZemboGroupBtn& group = m_view->GetModeGroup();
    QAction& copy = actions.Get(CActionRegistry::kCopyMode);
    EXPECT_EQ(copy.text(), QStringLiteral("拷贝模式"));
    EXPECT_TRUE(actions.Get(CActionRegistry::kDrawMode).isChecked());
    QSignalSpy copyTriggered(&copy, &QAction::triggered);
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(4 + 160 + 40, group.height() / 2));
    // Exactly one trigger: updating the item's check in response does not set off the action a
    // second time.
    EXPECT_EQ(copyTriggered.count(), 1);
    EXPECT_TRUE(copy.isChecked());
    EXPECT_EQ(Panel().GetTools().GetSelected(), ETool::Copy);

    // No mouse is involved here, so the group's checks can follow only if the view updates them
    // from the action.
    actions.Get(CActionRegistry::kEraseMode).trigger();
    EXPECT_EQ(Panel().GetTools().GetSelected(), ETool::Erase);
    EXPECT_TRUE(group.IsItemChecked(1));
    EXPECT_FALSE(group.IsItemChecked(2));
    EXPECT_FALSE(copy.isChecked());

    MakeLoopBodies({4});
    QAction& selectAll = actions.Get(CActionRegistry::kSelectAll);
    // The grid's key: Ctrl+A in the list or a number field stays theirs.
    EXPECT_EQ(selectAll.shortcutContext(), Qt::WidgetShortcut);
    // The action is not attached to the view either, so the view having focus does not make Qt
    // fire it through the shortcut system.
    EXPECT_FALSE(m_view->actions().contains(&selectAll));
    QSignalSpy selectAllTriggered(&selectAll, &QAction::triggered);
    // Passes events with their targets to the view's PreTranslateMessage. It has to be in place
    // before the key is sent below.
    const CEventRoute keys([this](QObject* target, QEvent* event) {
        return m_view->PreTranslateMessage(target, event);
    });
    // Keyboard focus needs an active window, so this comes before setFocus().
    QApplication::setActiveWindow(m_window.get());
    Panel().setFocus();
    QTest::keyClick(&Panel(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAllTriggered.count(), 1);
    // Four picks give rows 0 to 3, hence the final 3; the columns run from 0 to 39.
    EXPECT_EQ(Panel().GetSelection(), (CSelection{0, 0, 39, 3}));

    Click(B::kClose);
    for (const auto mode :
         {CActionRegistry::kDrawMode, CActionRegistry::kEraseMode, CActionRegistry::kCopyMode})
        EXPECT_FALSE(actions.Get(mode).isEnabled()) << mode;
}

} // namespace
