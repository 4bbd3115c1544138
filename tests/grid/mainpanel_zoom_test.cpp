// The grid's context menu requests and its zoom.
#include <QKeyEvent>
#include <QWheelEvent>

#include "panelfixture.h"

namespace {

using MenuZoomTest = PanelTest;

// Where a right-click asks for the menu and where it erases: the header band and the row numbers
// ask, the channel cells erase, the values do neither.
TEST_F(MenuZoomTest, RightClickOpensTheMenuOnTheHeadersAndErasesOnTheCells) {
    OpenBody(10);
    ShowPanel();
    struct SCase {
        QPoint at;
        bool menu;
        const char* where;
    };
    const SCase cases[] = {
        {{400, 10}, true, "title bar"},     {{100, 45}, true, "group header"},
        {{60, 70}, true, "column numbers"}, {{30, 90}, true, "row numbers"},
        {CellPoint(3, 2), false, "cell"},   {CellPoint(41, 2), false, "value"},
    };
    for (const SCase& c : cases) {
        Cell(3, 2) = 1;
        m_host.m_contextMenus.clear();
        RightClick(c.at);
        ASSERT_EQ(m_host.m_contextMenus.size(), c.menu ? 1U : 0U) << c.where;
        if (c.menu) {
            EXPECT_EQ(m_host.m_contextMenus[0], Client()->mapToGlobal(c.at)) << c.where;
        }
        EXPECT_EQ(Cell(3, 2), c.at == CellPoint(3, 2) ? 0 : 1) << c.where;
    }
}

TEST_F(MenuZoomTest, MenuKeyAndShiftF10OpenTheMenuAtTheAnchorOnlyWithTheFocus) {
    OpenBody(10);
    ShowPanel();
    m_panel->GetSelection() = CSelection::Cell(5, 3);
    m_panel->setFocus();
    QTest::keyClick(m_panel.get(), Qt::Key_Menu);
    QTest::keyClick(m_panel.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(m_panel.get(), Qt::Key_F10); // F10 alone is no menu
    const QPoint anchor = Client()->mapToGlobal(CellPoint(5, 3));
    EXPECT_EQ(m_host.m_contextMenus, (std::vector<QPoint>{anchor, anchor}));
    m_panel->clearFocus();
    QKeyEvent menu(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    EXPECT_FALSE(m_panel->PreTranslateKey(m_panel.get(), &menu));
}

// At 100 % after any zoom the grid is the very same picture; at 200 % a cell is 32 pixels, the
// mouse hits the cell it is over, and the limits hold.
TEST_F(MenuZoomTest, ZoomScalesCellsAndMouseAndReturnsToTheSamePixels) {
    OpenBody(40);
    Cell(2, 1) = 1;
    ShowPanel();
    const QImage start = Render();
    const CSelection selection = m_panel->GetSelection();
    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(400, 200), QPointF(400, 200), {}, {0, delta}, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Client(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(m_panel->GetZoom(), 125);
    EXPECT_EQ(m_panel->verticalScrollBar()->value(), 0);
    m_panel->SetZoom(200);
    const QImage zoomed = Render();
    EXPECT_NE(zoomed, start);
    // The mark of cell (2, 1), two pixels inside at 100 %, four at 200 %.
    EXPECT_EQ(At(zoomed, 2 * (48 + 32 + 8), 2 * (80 + 16 + 8)),
              At(start, 48 + 32 + 8, 80 + 16 + 8));
    EXPECT_EQ(m_panel->verticalScrollBar()->pageStep(), 600 / 2 / 16 + 1);
    Press(QPoint(2 * (48 + 5 * 16) + 4, 2 * (80 + 3 * 16) + 4));
    QTest::mouseRelease(Client(), Qt::LeftButton, {},
                        QPoint(2 * (48 + 5 * 16) + 4, 2 * (80 + 3 * 16) + 4));
    EXPECT_EQ(Cell(5, 3), 1);
    m_panel->SetZoom(1000);
    EXPECT_EQ(m_panel->GetZoom(), 400);
    m_panel->StepZoom(-100);
    EXPECT_EQ(m_panel->GetZoom(), 50);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(m_panel->GetZoom(), 50);
    m_panel->SetZoom(100);
    Cell(5, 3) = 0;
    m_panel->GetSelection() = selection;
    m_panel->clearFocus(); // the click took it
    EXPECT_EQ(Render(), start);
}

} // namespace
