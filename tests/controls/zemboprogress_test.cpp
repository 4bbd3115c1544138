/*
 * Checks the size and place of a progress bar by drawing it onto an image, and its repaint
 * requests by recording what a parent widget is asked to paint. The bar is no widget here: Draw()
 * paints it into a rectangle given in the coordinates of its parent. The last test changes the
 * position from a worker thread, where the value changes at once but the repaint waits for the
 * event loop of the main thread.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <thread>

#include "controls/zemboprogress.h"
#include "kittestsupport.h"

using namespace kittest;

namespace {

const QColor kBack(250, 250, 250);
const QColor kBar(0, 160, 0);

// The download dialog's settings: 36x36 background and 30x30 bar with margins 6, bar insets 3.
void Configure(CZemboProgress& bar, QWidget* parent, const QRect& rect) {
    bar.Create(parent, rect);
    bar.SetBackBitmap(Canvas(36, 36, kBack), QMargins(6, 6, 6, 6));
    bar.SetBarBitmap(Canvas(30, 30, kBar), QMargins(6, 6, 6, 6));
    bar.SetBarInsets(QMargins(3, 3, 3, 3));
    bar.SetRange(0, 100);
}

QRect BarArea(const CZemboProgress& bar) {
    QImage image = Canvas(260, 40, Qt::black);
    {
        QPainter dc(&image);
        bar.Draw(dc);
    }
    return Find(image, kBar);
}

// Records the areas it is asked to repaint.
struct Owner : QWidget {
    // Regions are collected over several paint events, so a test clears them before the step it
    // observes.
    void paintEvent(QPaintEvent* event) override { painted |= event->region(); }
    QRegion painted;
};

} // namespace

TEST(ZemboProgress, BarLengthFollowsThePositionLimitedToTheRange) {
    CZemboProgress bar;
    Configure(bar, nullptr, QRect(10, 5, 218, 30));
    struct Case {
        int pos;
        int width;
    };
    // The insets leave 218 - 6 = 212 pixels. The two 6-pixel ends are fixed and the remaining 200
    // follow the position: 50 gives 6 + 100 + 6 = 112, and 1 gives 14. Position 0 and below draw
    // no bar at all, not even the ends.
    for (const Case& c : {Case{50, 112}, Case{100, 212}, Case{150, 212}, Case{1, 6 + 2 + 6},
                          Case{0, 0}, Case{-5, 0}}) {
        bar.SetPos(c.pos);
        const QRect area = BarArea(bar);
        EXPECT_EQ(area.width(), c.width) << c.pos;
        // Without a bar the box is null and has no place to check.
        if (c.width) {
            EXPECT_EQ(area.left(), 13) << c.pos;
            EXPECT_EQ(area.top(), 8) << c.pos;
            EXPECT_EQ(area.height(), 24) << c.pos;
        }
    }
}

TEST(ZemboProgress, EmptyRangeOrRectangleShowsNoBar) {
    CZemboProgress bar;
    Configure(bar, nullptr, QRect(10, 5, 218, 30));
    // Minimum and maximum are equal, so there is no span to measure a position against.
    bar.SetRange(20, 20);
    bar.SetPos(50);
    EXPECT_TRUE(BarArea(bar).isNull());
    bar.SetRange(0, 100);
    bar.SetRect(QRect(10, 5, 0, 30), false);
    QImage image = Canvas(260, 40, Qt::black);
    {
        QPainter dc(&image);
        bar.Draw(dc);
    }
    EXPECT_TRUE(FindOther(image, Qt::black, image.rect()).isNull());
}

TEST(ZemboProgress, SetPosRepaintsTheRectangleAlsoFromAnotherThread) {
    Owner owner;
    owner.resize(300, 60);
    owner.show();
    QApplication::processEvents();
    CZemboProgress bar;
    const QRect rect(10, 5, 218, 30);
    Configure(bar, &owner, rect);
    // Forgets the first painting of the window, which the processEvents() above has let through.
    owner.painted = QRegion();
    bar.SetRange(0, 50); // no repaint of its own
    QApplication::processEvents();
    EXPECT_TRUE(owner.painted.isEmpty());

    std::thread worker([&bar] { bar.SetPos(30); });
    // The join orders the worker's write before GetPos() reads the value.
    worker.join();
    EXPECT_EQ(bar.GetPos(), 30);
    QApplication::processEvents(); // runs the queued request, which posts the repaint
    QApplication::processEvents();
    EXPECT_TRUE(owner.painted.contains(rect));
    // The rectangle ends at column 227, so an area from 240 on must stay out of the request.
    EXPECT_FALSE(owner.painted.contains(QRect(240, 40, 10, 10)));
}
