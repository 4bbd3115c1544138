// The commands of the context menus: each through its action, one step that undo takes back,
// the menus themselves and the recent files.
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

#include "eventroute.h"
#include "res/texts.h"
#include "viewfixture.h"

namespace {

using A = CActionRegistry;

// The complete program as bytes, so a comparison also catches changes outside the selected cells.
std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> bytes;
    Doc()->WriteImage(bytes);
    return bytes;
}

// Two knives lifted, two lowered. The result is dereferenced unchecked, which holds only while
// these runs make a valid weave.
CWeave Twill22() {
    SWeaveSpec request;
    request.m_kind = EWeaveKind::Twill;
    request.m_runs = {2, 2};
    EWeaveError error = EWeaveError::None;
    return *CWeave::Make(request, &error);
}

class MainViewCommandsTest : public MainViewTest {
protected:
    void Trigger(A::EAction action) { m_view->GetActions().Get(action).trigger(); }
    // The popup the view opened, closed again; null for none.
    QMenu* OpenedMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Separators are left out, so an index here counts commands only and may differ from the index
    // in actions().
    std::vector<QString> Captions(const QMenu& menu) {
        std::vector<QString> captions;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                captions.push_back(action->text());
        return captions;
    }
};

// Every command changes the cells or the picks of the selection by one step, which undo takes
// back to the program byte for byte.
TEST_F(MainViewCommandsTest, EachCommandIsOneStepThatUndoTakesBack) {
    struct SCase {
        A::EAction action;
        CSelection selection;
        const char* name;
    };
    // Selections are left column, top row, right column, bottom row, both ends included; the
    // rotation gets a square of 2 × 2.
    const SCase cases[] = {
        {A::kFillWeave, {0, 0, 7, 7}, "fill"},
        {A::kMirrorLeftRight, {0, 0, 3, 1}, "mirror left-right"},
        {A::kMirrorTopBottom, {0, 0, 3, 1}, "mirror top-bottom"},
        {A::kInvertSelection, {0, 0, 3, 1}, "invert"},
        {A::kShiftLeft, {0, 0, 3, 1}, "shift left"},
        {A::kShiftRight, {0, 0, 3, 1}, "shift right"},
        {A::kShiftUp, {0, 0, 3, 1}, "shift up"},
        {A::kShiftDown, {0, 0, 3, 1}, "shift down"},
        {A::kRotate90, {0, 0, 1, 1}, "rotate"},
        {A::kRepeatDown, {0, 0, 3, 5}, "repeat down"},
        {A::kInsertPicks, {0, 1, 0, 1}, "insert picks"},
    };
    for (const SCase& c : cases) {
        // A new program for each command, so that its history starts empty and one undo must empty
        // it again.
        MakeLoopBodies({10});
        // The two lifted cells are placed asymmetrically. With a symmetric pattern a mirror would
        // give the same cells back, and the check that the image changed would fail.
        Doc()->GetLoopBody(0).GetPick(0).m_data[0] = 1;
        Doc()->GetLoopBody(0).GetPick(1).m_data[2] = 1;
        const std::vector<std::uint8_t> before = Image();
        ASSERT_FALSE(m_view->GetHistory().CanUndo()) << c.name;
        Panel().GetSelection() = c.selection;
        // The answers are queued anew for every command, whether it asks for them or not, so none
        // is left over from the previous case.
        m_prompt->m_weaves = {Twill22()};
        m_prompt->m_counts = {3};
        Trigger(c.action);
        EXPECT_NE(Image(), before) << c.name;
        EXPECT_TRUE(m_view->OnUndo()) << c.name;
        EXPECT_EQ(Image(), before) << c.name;
        // A command recorded as two steps would still have one to undo here.
        EXPECT_FALSE(m_view->GetHistory().CanUndo()) << c.name;
    }
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 10);
}

TEST_F(MainViewCommandsTest, FillWithTwill22GivesTheTwillFromTheSelectionsCorner) {
    MakeLoopBodies({12});
    Panel().GetSelection() = {2, 3, 9, 10};
    m_prompt->m_weaves = {Twill22()};
    Trigger(A::kFillWeave);
    const CLoopBody& body = Doc()->GetLoopBody(0);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 24; ++column) {
            // The selection {2, 3, 9, 10} is columns 2 to 9 and rows 3 to 10; i and j count from
            // its corner, and cells outside must stay 0.
            const bool inside = row >= 3 && row <= 10 && column >= 2 && column <= 9;
            const int i = row - 3;
            const int j = column - 2;
            // The added 4 is needed because % keeps the sign in C++. At row 4, column 2, i is 1
            // and j is 0: -1 % 4 is -1, plus 4 is 3, so the cell is not lifted; at column 3 the
            // result is 0 and it is.
            EXPECT_EQ(body.GetPick(row).m_data[static_cast<std::size_t>(column)],
                      inside && ((j - i) % 4 + 4) % 4 < 2 ? 1 : 0)
                << row << ", " << column;
        }
    // A cancelled dialog and a selection of values change nothing.
    const std::vector<std::uint8_t> filled = Image();
    Trigger(A::kFillWeave);
    Panel().GetSelection() = {41, 0, 42, 2};
    m_prompt->m_weaves = {Twill22()};
    Trigger(A::kFillWeave);
    EXPECT_EQ(Image(), filled);
    // The weave is still queued, so the command gave up on the value columns before asking for
    // one.
    EXPECT_EQ(m_prompt->m_weaves.size(), 1U);
}

TEST_F(MainViewCommandsTest, MenusShowTheirCommandsWithUndoAndRedoAndTheirStates) {
    MakeLoopBodies({4});
    // Key events go through the view's PreTranslateMessage first, by way of this route, which must
    // live as long as keys are sent.
    const CEventRoute keys([this](QObject* target, QEvent* event) {
        return m_view->PreTranslateMessage(target, event);
    });
    // Qt gives a widget the keyboard focus only in the active window.
    QApplication::setActiveWindow(m_window.get());
    Panel().setFocus();
    QTest::keyClick(&Panel(), Qt::Key_Menu);
    // The key click has returned with the menu still open, so the view must show it without
    // waiting for a choice; a blocking menu would hang the test here.
    QMenu* grid = OpenedMenu();
    ASSERT_NE(grid, nullptr);
    const std::vector<QString> captions = Captions(*grid);
    ASSERT_GE(captions.size(), 3U);
    EXPECT_EQ(captions[0], m_view->GetActions().Get(A::kUndo).text());
    EXPECT_EQ(captions[1], m_view->GetActions().Get(A::kRedo).text());
    EXPECT_EQ(grid->actions()[0]->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    EXPECT_FALSE(grid->actions()[0]->isEnabled()); // nothing to undo yet
    EXPECT_NE(
        std::find(captions.begin(), captions.end(), m_view->GetActions().Get(A::kFillWeave).text()),
        captions.end());
    grid->close();

    // Gives the history its first step, so that undo is enabled in the second menu.
    Panel().GetSelection() = {0, 0, 1, 1};
    Trigger(A::kInvertSelection);
    // The list's menu comes through the context menu event, which QTest's click does not send.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 5),
                            List().viewport()->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(List().viewport(), &event);
    QMenu* list = OpenedMenu();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list, grid);
    EXPECT_TRUE(list->actions()[0]->isEnabled()); // undo
    EXPECT_NE(FindRecentFilesMenu(*list), nullptr);
    list->close();
}

TEST_F(MainViewCommandsTest, RecentFilesKeepTheLastEightAndAMissingOneLeavesWithTheOpenError) {
    std::vector<QString> paths;
    // File i holds i + 1 picks, which later tells which file was opened.
    for (int i = 0; i < 9; ++i) {
        paths.push_back(WriteProgram(QStringLiteral("p%1.heb").arg(i), i + 1));
        ASSERT_TRUE(m_view->OpenDocument(paths.back()));
    }
    QStringList expected;
    // Newest first: of the nine files, p8 to p1 remain and p0, the oldest, has dropped out.
    for (int i = 8; i >= 1; --i)
        expected.append(paths[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m_view->GetRecentFiles(), expected);
    // Opened again, a file comes to the front once; a save puts its file there too.
    ASSERT_TRUE(m_view->OpenRecentFile(paths[3]));
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 4);
    EXPECT_EQ(m_view->GetRecentFiles().front(), paths[3]);
    // Still eight: p3 moved to the front instead of being added a second time.
    EXPECT_EQ(m_view->GetRecentFiles().size(), 8);
    const QString saved = m_dir.filePath(QStringLiteral("saved.heb"));
    ASSERT_TRUE(m_view->SaveDocumentAs(saved));
    EXPECT_EQ(m_view->GetRecentFiles().front(), saved);

    // p5 is still listed at this point: after the save the list runs saved, p3, p8, p7, p6, p5,
    // p4, p2.
    ASSERT_TRUE(QFile::remove(paths[5]));
    EXPECT_FALSE(m_view->OpenRecentFile(paths[5]));
    EXPECT_FALSE(m_view->GetRecentFiles().contains(paths[5]));
    ASSERT_EQ(m_prompt->m_errors.size(), 1U);
    EXPECT_EQ(m_prompt->m_errors[0].text, QString::fromUtf8(ui::kReadErrorText));
    // The failed open must leave the current document in place.
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(saved));
}

// The commands of the menus that have a key of their own answer it from the keyboard, also with
// no menu opened first. Without a document each one triggers and does nothing.
TEST_F(MainViewCommandsTest, MenuCommandsTriggerFromTheirKeys) {
    // With the document gone the commands can do nothing, so the test needs no answers for
    // dialogs.
    ASSERT_TRUE(m_view->OnCloseDocument());
    QApplication::setActiveWindow(m_window.get());
    const struct {
        A::EAction action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {A::kJobSheet, Qt::Key_P, Qt::ControlModifier},
        {A::kCompareFile, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier},
        {A::kCompareChip, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier},
        {A::kPack, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        // QAction emits triggered neither when it is disabled nor when its key is ambiguous, so a
        // count of 1 covers both.
        QSignalSpy triggered(&m_view->GetActions().Get(c.action), &QAction::triggered);
        QTest::keyClick(&m_view->GetLoopBodyList(), c.key, c.modifiers);
        EXPECT_EQ(triggered.count(), 1)
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(m_prompt->m_errors.empty());
}

// Ctrl+G finds the pick the loom's counter shows: its loop body and row selected and in view,
// where it lies said, loop bodies that weave nothing skipped, billions of picks counted in 64
// bits. Cancel changes nothing; a program that weaves nothing offers no command.
TEST_F(MainViewCommandsTest, GoToPickSelectsTheWovenPicksLoopBodyAndRowAndSaysWhere) {
    MakeLoopBodies({3, 5, 60000});
    // The loop counts are written straight into the document and leave no undo step, so the later
    // checks on the history see only what the command did.
    Doc()->GetLoopBody(1).m_nLoopCount = 0;
    Doc()->GetLoopBody(2).m_nLoopCount = 120000;
    // The factor is widened before the multiplication: 60000 × 120000 = 7200000000 does not fit in
    // 32 bits.
    const std::uint64_t total = 3 + std::uint64_t{60000} * 120000;
    QApplication::setActiveWindow(m_window.get());
    Panel().setFocus();
    struct SCase {
        std::uint64_t woven;
        int loopBody;
        int pick;
        const char* place;
    };
    // Pick 4 follows the three of loop body 1 and, as loop body 2 weaves nothing, is the first of
    // loop body 3. For the last one, 7200000003 - 3 - 1 divided by 60000 is 119999 with remainder
    // 59999, so it is pick 60000 of pass 120000.
    const SCase cases[] = {
        {2, 0, 1, "第 2 纬：循环体 1 第 2 纬（第 1 次循环）"},
        {4, 2, 0, "第 4 纬：循环体 3 第 1 纬（第 1 次循环）"},
        {total, 2, 59999, "第 7200000003 纬：循环体 3 第 60000 纬（第 120000 次循环）"},
    };
    for (const SCase& c : cases) {
        // Loop body 2 is the answer in none of the cases, so the selection found afterwards must
        // come from the command.
        Select(1);
        m_prompt->m_largeCounts = {c.woven};
        QTest::keyClick(&Panel(), Qt::Key_G, Qt::ControlModifier);
        // The number was taken from the queue, which shows that the key reached the command and
        // the question was asked.
        ASSERT_EQ(m_prompt->m_largeCounts.size(), 0U) << c.woven;
        EXPECT_EQ(m_prompt->m_largeCountQuestions.back().label,
                  QStringLiteral("织第几纬（1～7200000003）："));
        EXPECT_EQ(m_prompt->m_largeCountQuestions.back().minimum, 1U);
        EXPECT_EQ(m_prompt->m_largeCountQuestions.back().maximum, total);
        EXPECT_EQ(Selected(), c.loopBody) << c.woven;
        // The whole pick is selected, cells 0 to 39 of its row.
        EXPECT_EQ(Panel().GetSelection(), (CSelection{0, c.pick, 39, c.pick})) << c.woven;
        EXPECT_TRUE(
            Panel().viewport()->rect().contains(Panel().GetGeometry().GetCellRect(0, c.pick)))
            << c.woven;
        ASSERT_FALSE(m_prompt->m_notes.empty());
        EXPECT_EQ(m_prompt->m_notes.back().text, QString::fromUtf8(c.place));
        EXPECT_EQ(m_prompt->m_notes.back().caption, QStringLiteral("转到纬"));
    }
    EXPECT_FALSE(m_view->GetHistory().CanUndo());
    EXPECT_FALSE(Doc()->IsModified());

    Select(0);
    Panel().GetSelection() = {1, 1, 2, 2};
    const std::size_t warnings = m_prompt->m_notes.size();
    // The queue is empty by now, and the prompt answers that as a cancel.
    QTest::keyClick(&Panel(), Qt::Key_G, Qt::ControlModifier); // cancelled
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Panel().GetSelection(), (CSelection{1, 1, 2, 2}));
    EXPECT_EQ(m_prompt->m_notes.size(), warnings);

    // Both menus offer it, enabled only while the program weaves a pick.
    QAction& goTo = m_view->GetActions().Get(A::kGoToPick);
    for (const EMenuPlace place : {EMenuPlace::Grid, EMenuPlace::LoopBodyList}) {
        m_view->OpenContextMenu(place, QPoint());
        QMenu* menu = OpenedMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(&goTo));
        EXPECT_TRUE(goTo.isEnabled());
        menu->close();
    }
    // Loop body 2 has been at 0 since the start, so the program now weaves no pick at all.
    Doc()->GetLoopBody(0).m_nLoopCount = 0;
    Doc()->GetLoopBody(2).m_nLoopCount = 0;
    m_view->OpenContextMenu(EMenuPlace::Grid, QPoint());
    ASSERT_NE(OpenedMenu(), nullptr);
    EXPECT_FALSE(goTo.isEnabled());
    OpenedMenu()->close();
    const std::size_t questions = m_prompt->m_largeCountQuestions.size();
    // An answer stands ready, yet the number of questions must not grow: the key is refused before
    // the prompt, not cancelled in it.
    m_prompt->m_largeCounts = {1};
    QTest::keyClick(&Panel(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m_prompt->m_largeCountQuestions.size(), questions);
}

} // namespace
