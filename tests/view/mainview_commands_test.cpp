// The commands of the context menus: each through its action, one step that undo takes back,
// the menus themselves and the recent files.
#include <QFile>
#include <QMenu>

#include "eventroute.h"
#include "res/texts.h"
#include "viewfixture.h"

namespace {

using A = CActionRegistry;

std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> bytes;
    Doc()->WriteImage(bytes);
    return bytes;
}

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
        MakeLoopBodies({10});
        Doc()->GetLoopBody(0).GetPick(0).m_data[0] = 1;
        Doc()->GetLoopBody(0).GetPick(1).m_data[2] = 1;
        const std::vector<std::uint8_t> before = Image();
        ASSERT_FALSE(m_view->GetHistory().CanUndo()) << c.name;
        Panel().GetSelection() = c.selection;
        m_prompt->m_weaves = {Twill22()};
        m_prompt->m_counts = {3};
        Trigger(c.action);
        EXPECT_NE(Image(), before) << c.name;
        EXPECT_TRUE(m_view->OnUndo()) << c.name;
        EXPECT_EQ(Image(), before) << c.name;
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
            const bool inside = row >= 3 && row <= 10 && column >= 2 && column <= 9;
            const int i = row - 3;
            const int j = column - 2;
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
    EXPECT_EQ(m_prompt->m_weaves.size(), 1U);
}

TEST_F(MainViewCommandsTest, MenusShowTheirCommandsWithUndoAndRedoAndTheirStates) {
    MakeLoopBodies({4});
    const CEventRoute keys([this](QObject* target, QEvent* event) {
        return m_view->PreTranslateMessage(target, event);
    });
    QApplication::setActiveWindow(m_window.get());
    Panel().setFocus();
    QTest::keyClick(&Panel(), Qt::Key_Menu);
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
    for (int i = 0; i < 9; ++i) {
        paths.push_back(WriteProgram(QStringLiteral("p%1.heb").arg(i), i + 1));
        ASSERT_TRUE(m_view->OpenDocument(paths.back()));
    }
    QStringList expected;
    for (int i = 8; i >= 1; --i)
        expected.append(paths[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m_view->GetRecentFiles(), expected);
    // Opened again, a file comes to the front once; a save puts its file there too.
    ASSERT_TRUE(m_view->OpenRecentFile(paths[3]));
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 4);
    EXPECT_EQ(m_view->GetRecentFiles().front(), paths[3]);
    EXPECT_EQ(m_view->GetRecentFiles().size(), 8);
    const QString saved = m_dir.filePath(QStringLiteral("saved.heb"));
    ASSERT_TRUE(m_view->SaveDocumentAs(saved));
    EXPECT_EQ(m_view->GetRecentFiles().front(), saved);

    ASSERT_TRUE(QFile::remove(paths[5]));
    EXPECT_FALSE(m_view->OpenRecentFile(paths[5]));
    EXPECT_FALSE(m_view->GetRecentFiles().contains(paths[5]));
    ASSERT_EQ(m_prompt->m_errors.size(), 1U);
    EXPECT_EQ(m_prompt->m_errors[0].text, QString::fromUtf8(ui::kReadErrorText));
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(saved));
}

} // namespace
