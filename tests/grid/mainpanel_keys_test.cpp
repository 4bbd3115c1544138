// Editing the grid from the keyboard, the drag that scrolls past an edge, Shift+wheel.
#include <QWheelEvent>

#include "panelfixture.h"

namespace {

class KeysTest : public PanelTest {
protected:
    // 100 picks in a client of 900 x 300: a page is (300 - 80) / 16 = 13 rows.
    void SetUp() override {
        OpenBody(100);
        ShowPanel({900, 300});
        m_panel->setFocus();
        ASSERT_TRUE(m_panel->hasFocus());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_panel.get(), static_cast<Qt::Key>(key), modifiers);
    }
    // The anchor cell lies wholly in the scrolled part of the client area.
    bool AnchorShown() {
        const QRect cell = m_panel->GetGeometry().GetCellRect(m_panel->GetSelection().m_nAnchorCol,
                                                              m_panel->GetSelection().m_nAnchorRow);
        return cell.top() >= 80 && cell.bottom() < Client()->height() && cell.left() >= 48 &&
               cell.right() < Client()->width();
    }
};

struct SMoveCase {
    const char* name;
    CSelection start;
    int key;
    Qt::KeyboardModifiers modifiers;
    CSelection expected;
};

void PrintTo(const SMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyMoveTest : public KeysTest, public testing::WithParamInterface<SMoveCase> {};

TEST_P(KeyMoveTest, MovesTheAnchorAndScrollsItIntoView) {
    const SMoveCase& c = GetParam();
    m_panel->GetSelection() = c.start;
    Key(c.key, c.modifiers);
    EXPECT_EQ(m_panel->GetSelection(), c.expected);
    EXPECT_TRUE(AnchorShown());
    EXPECT_TRUE(m_host.m_edits.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMoveTest,
    testing::Values(
        SMoveCase{"Right", {5, 3, 5, 3}, Qt::Key_Right, {}, {6, 3, 6, 3}},
        SMoveCase{"LeftCollapsesARectangle", {5, 3, 9, 7}, Qt::Key_Left, {}, {4, 3, 4, 3}},
        SMoveCase{"UpAtTheTopStays", {5, 0, 5, 0}, Qt::Key_Up, {}, {5, 0, 5, 0}},
        SMoveCase{"LeftAtTheLeftStays", {0, 2, 0, 2}, Qt::Key_Left, {}, {0, 2, 0, 2}},
        SMoveCase{
            "FromTheChannelsIntoTheValues", {39, 2, 39, 2}, Qt::Key_Right, {}, {40, 2, 40, 2}},
        SMoveCase{"RightAtTheLastValueStays", {42, 2, 42, 2}, Qt::Key_Right, {}, {42, 2, 42, 2}},
        // With Shift the selection stays in its region, as a drag does.
        SMoveCase{"ShiftRightStaysInTheChannels",
                  {39, 2, 39, 2},
                  Qt::Key_Right,
                  Qt::ShiftModifier,
                  {39, 2, 39, 2}},
        SMoveCase{"ShiftLeftStaysInTheValues",
                  {40, 2, 41, 2},
                  Qt::Key_Left,
                  Qt::ShiftModifier,
                  {40, 2, 41, 2}},
        SMoveCase{"ShiftCtrlEndStaysInTheChannels",
                  {5, 3, 5, 3},
                  Qt::Key_End,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  {39, 99, 5, 3}},
        SMoveCase{"ShiftCtrlHomeStaysInTheValues",
                  {41, 60, 41, 60},
                  Qt::Key_Home,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  {40, 0, 41, 60}},
        SMoveCase{
            "ShiftExtendsFromTheEnd", {5, 3, 5, 3}, Qt::Key_Down, Qt::ShiftModifier, {5, 4, 5, 3}},
        SMoveCase{"PageDown", {5, 3, 5, 3}, Qt::Key_PageDown, {}, {5, 16, 5, 16}},
        SMoveCase{
            "PageDownStopsAtTheLastPick", {5, 95, 5, 95}, Qt::Key_PageDown, {}, {5, 99, 5, 99}},
        SMoveCase{"PageUpStopsAtTheFirstPick", {5, 10, 5, 10}, Qt::Key_PageUp, {}, {5, 0, 5, 0}},
        SMoveCase{"CtrlEnd", {5, 3, 5, 3}, Qt::Key_End, Qt::ControlModifier, {42, 99, 42, 99}},
        SMoveCase{"CtrlHome", {20, 60, 20, 60}, Qt::Key_Home, Qt::ControlModifier, {0, 0, 0, 0}},
        SMoveCase{"ShiftCtrlHomeKeepsTheEnd",
                  {20, 60, 20, 60},
                  Qt::Key_Home,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  {0, 0, 20, 60}},
        // A whole-column selection reaches one past the last pick: the move starts inside.
        SMoveCase{"FromOutsideTheRows", {3, 100, 3, 100}, Qt::Key_Up, {}, {3, 98, 3, 98}}),
    [](const testing::TestParamInfo<SMoveCase>& info) { return std::string(info.param.name); });

// Keys that belong to others pass on: Ctrl with the arrows, Home and End without Ctrl, and every
// key while the grid does not have the focus.
TEST_F(KeysTest, OtherKeysPassOn) {
    m_panel->GetSelection() = CSelection::Cell(5, 3);
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Right, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::NoModifier},
          std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_Space, Qt::ControlModifier}}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &event)) << key;
    }
    // Enter on a channel cell opens nothing.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &enter));
    EXPECT_EQ(m_panel->GetSelection(), CSelection::Cell(5, 3));

    m_panel->clearFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &down));
    EXPECT_EQ(m_panel->GetSelection(), CSelection::Cell(5, 3));
}

// Space switches the anchor's channel cell in every mode, each press one step of the history.
TEST_F(KeysTest, SpaceSwitchesTheAnchorCellAsOneStep) {
    for (const int mode : {CMainPanel::kModeDraw, CMainPanel::kModeErase, CMainPanel::kModeCopy}) {
        m_panel->m_nMode = mode;
        m_panel->GetSelection() = {7, 4, 9, 6};
        const std::size_t before = m_host.m_edits.size();
        Key(Qt::Key_Space);
        EXPECT_EQ(Cell(7, 4), 1) << mode;
        Key(Qt::Key_Space);
        EXPECT_EQ(Cell(7, 4), 0) << mode;
        ASSERT_EQ(m_host.m_edits.size(), before + 2) << mode;
        m_host.m_edits.back()->Revert(*g_pDoc);
        EXPECT_EQ(Cell(7, 4), 1) << "one step takes back one switch";
        m_host.m_edits.back()->Apply(*g_pDoc);
        EXPECT_EQ(Cell(8, 5) + Cell(9, 6), 0) << "only the anchor";
        EXPECT_EQ(m_panel->GetSelection(), (CSelection{7, 4, 9, 6}));
    }
    EXPECT_TRUE(g_pDoc->IsModified());

    // A value cell has nothing to switch.
    m_panel->GetSelection() = CSelection::Cell(41, 4);
    const std::size_t steps = m_host.m_edits.size();
    Key(Qt::Key_Space);
    EXPECT_EQ(m_host.m_edits.size(), steps);
    EXPECT_EQ(Cell(41, 4), 0);
}

// Enter or F2 on a value cell opens its input over it; the grid takes the keys again after it.
TEST_F(KeysTest, EnterOrF2OpensTheAnchorsValueCell) {
    Cell(41, 50) = 7;
    for (const int key : {Qt::Key_Return, Qt::Key_F2}) {
        m_panel->GetSelection() = CSelection::Cell(41, 50);
        Key(key);
        ASSERT_TRUE(m_panel->m_inputValue.isVisible()) << key;
        EXPECT_TRUE(AnchorShown());
        EXPECT_EQ(m_panel->m_inputValue.geometry(),
                  m_panel->GetGeometry().GetCellRect(41, 50).adjusted(1, 1, -1, -1));
        EXPECT_EQ(m_panel->m_inputValue.selectedText(), QString::number(Cell(41, 50)));
        QTest::keyClicks(&m_panel->m_inputValue, QStringLiteral("12"));
        QTest::keyClick(&m_panel->m_inputValue, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(Cell(41, 50), 12);
        EXPECT_FALSE(m_panel->m_inputValue.isVisible());
        ASSERT_TRUE(m_panel->hasFocus());
        Cell(41, 50) = 7;
    }
    Key(Qt::Key_Down);
    EXPECT_EQ(m_panel->GetSelection(), CSelection::Cell(41, 51));
}

// Held below the client area, a selection drag scrolls on and takes in the rows coming into view;
// the release stops it.
TEST_F(KeysTest, ADragHeldPastTheBottomScrollsOn) {
    m_panel->m_nMode = CMainPanel::kModeCopy;
    QScrollBar* bar = m_panel->verticalScrollBar();
    Press(CellPoint(3, 2));
    const QPoint below(CellPoint(3, 2).x(), Client()->height() + 10);
    Move(below);
    const int firstEnd = m_panel->GetSelection().m_nEndRow;
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->value() >= 3; }, 10000));
    Release(below);
    const int scrolled = bar->value();
    EXPECT_GT(m_panel->GetSelection().m_nEndRow, firstEnd);
    EXPECT_EQ(m_panel->GetSelection().m_nAnchorRow, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), scrolled) << "released, it stops";
    EXPECT_TRUE(m_host.m_edits.empty());
}

// Shift turns the wheel sideways, by the system's lines per notch; the plain wheel pages the rows.
TEST_F(KeysTest, ShiftWheelScrollsSideways) {
    m_panel->resize(400, m_panel->height());
    QCoreApplication::processEvents();
    QScrollBar* horizontal = m_panel->horizontalScrollBar();
    QScrollBar* vertical = m_panel->verticalScrollBar();
    ASSERT_GT(horizontal->maximum(), QApplication::wheelScrollLines());
    const auto wheel = [this](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(200, 200), QPointF(200, 200), {}, delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Client(), &event);
    };
    wheel({0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), QApplication::wheelScrollLines());
    EXPECT_EQ(vertical->value(), 0);
    // A system that turned the wheel sideways already.
    wheel({120, 0}, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), 0);
    wheel({0, -120}, Qt::NoModifier);
    EXPECT_EQ(vertical->value(), vertical->pageStep());
    EXPECT_EQ(horizontal->value(), 0);
}

} // namespace
