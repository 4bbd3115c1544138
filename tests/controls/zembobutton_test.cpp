/*
 * Sends mouse events straight to a button and to a group of buttons, records their commandNotify
 * signals with a spy and compares grabbed images of them. Each fixture builds a shown and
 * activated window around one control, with a palette whose colours can be told apart by pixel.
 * The button tests follow a press through release, lost capture and disabling, and check that only
 * a completed click notifies. The group tests cover the layout of the items, which is renewed on a
 * resize, and the two kinds of items, which notify at different moments.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "controls/zembobutton.h"
#include "controls/zembogroupbtn.h"
#include "kittestsupport.h"

using namespace kittest;

namespace {

// The order of the members matters. The button is a child of the window and holds a pointer to the
// icons, so both are declared before it and are destroyed after it; the spy on the button goes
// first.
class ButtonTest : public testing::Test {
protected:
    ButtonTest() {
        window.setPalette(Palette());
        window.resize(300, 100);
        button.SetImageList(&icons);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~ButtonTest() override { window.releaseMouse(); }

    QWidget window;
    CImageList icons = IconStrip();
    CZemboButton button{&window, QRect(10, 10, 90, 30), QStringLiteral("打开"), 42};
    QSignalSpy clicks{&button, &CZemboCtrlBase::commandNotify};
    const QPoint inside{20, 15};
};

} // namespace

TEST_F(ButtonTest, CompletedClickNotifiesOnceWithTheSender) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, inside);
    // An assertion rather than an expectation, because takeFirst() needs an entry in the list.
    ASSERT_EQ(clicks.count(), 1);
    const QList<QVariant> args = clicks.takeFirst();
    // The signal carries the sending widget, the id given at construction and the notification
    // code, in this order.
    EXPECT_EQ(args.at(0).value<QWidget*>(), &button);
    EXPECT_EQ(args.at(1).toInt(), 42);
    EXPECT_EQ(args.at(2).toInt(), CZemboCtrlBase::kCodeClicked);
    EXPECT_FALSE(button.IsPressed());
    // A grab left behind would send the mouse input of the whole application to this button.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ButtonTest, ReleaseOutsideSendsNothingAndShowsTheButtonUnpressed) {
    const QImage before = Render(button);
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(button.IsPressed());
    // The point is in the button's own coordinates and lies outside its 90x30 area.
    QTest::mouseMove(&button, QPoint(200, 50));
    EXPECT_TRUE(button.IsPressed()); // moving out does not change the look
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.IsPressed());
    // Comparing the whole image catches a frame or face that stays pushed although the state is
    // already reset.
    EXPECT_EQ(Render(button), before);
}

TEST_F(ButtonTest, DoubleClickSendsTwoNotifications) {
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    // The second press arrives as a double-click event and not as a press. The button has to treat
    // it as one, or the release after it would have nothing to complete.
    QTest::mouseDClick(&button, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ButtonTest, PressedLookPushesFrameAndFace) {
    const QImage raised = Render(button);
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    const QImage pushed = Render(button);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    // The icon stands for the face, which moves by one pixel, while the corner pixel below stands
    // for the frame, which changes colour in place.
    EXPECT_EQ(Find(pushed, kInk), Find(raised, kInk).translated(1, 1));
    EXPECT_NE(At(pushed, 0, 0), At(raised, 0, 0)); // the frame is pushed in
}

TEST_F(ButtonTest, CaptureLostWhilePressedReleasesTheButton) {
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    QWidget other;
    other.show();
    // Activating another window in the middle of the press is what takes the capture away.
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QApplication::setActiveWindow(&window);
    // The late release falls inside the button, yet it must not complete a press that was
    // cancelled before.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonTest, DisablingAHeldButtonCancelsThePress) {
    const QImage raised = Render(button);
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    button.setEnabled(false);
    // Enabled again before the release, so that a missing notification can only come from the
    // cancelled press and not from the button being disabled.
    button.setEnabled(true);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Render(button), raised);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonTest, DisabledButtonIsEmbossedAndIgnoresClicks) {
    button.setEnabled(false);
    const QImage image = Render(button);
    EXPECT_TRUE(Find(image, kInk).isNull());
    EXPECT_FALSE(Find(image, kDark).isNull()); // the icon's shadow silhouette
    QTest::mouseClick(&button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
    button.setEnabled(true);
    // The embossed look belongs to the disabled state only; the icon's own colours return with it.
    EXPECT_FALSE(Find(Render(button), kInk).isNull());
}

namespace {

class GroupTest : public testing::Test {
protected:
    GroupTest() {
        window.setPalette(Palette());
        window.resize(400, 100);
        // The items are added before the window is shown. Showing it delivers the first resize of
        // the group, and that lays the items out. They get the ids 1 to 3, so an id is always one
        // more than the index, and no text or icon that could disturb the pixel checks.
        for (int i = 0; i < 3; ++i)
            group.AddItem(QString(), i + 1, -1, false);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~GroupTest() override { window.releaseMouse(); }

    // Centre of item `index` with the layout of 80-pixel items.
    static QPoint ItemCentre(int index) { return QPoint(4 + 80 * index + 40, 20); }
    // The second argument of the signal. For a group it is the id of the item, not the group's own
    // id 9.
    int NotifiedId(int i) const { return clicks.at(i).at(1).toInt(); }

    QWidget window;
    CZemboGroupBtn group{&window, QRect(0, 0, 300, 40), 9};
    QSignalSpy clicks{&group, &CZemboCtrlBase::commandNotify};
};

} // namespace

TEST_F(GroupTest, ItemsSpanFromFourToTwoHundredFortyFourAndEightToHeightMinusEight) {
    // Three items of 80 pixels from x = 4 fill columns 4 to 243. With a height of 40 they fill
    // rows 8 to 31, as 40 - 8 = 32 is the first row below them.
    const QImage image = Render(group);
    // Frame pixels just inside each boundary, plain face just outside.
    for (int y : {8, 20, 31}) {
        EXPECT_NE(At(image, 4, y), kFace);
        EXPECT_EQ(At(image, 3, y), kFace);
        EXPECT_NE(At(image, 243, y), kFace);
        EXPECT_EQ(At(image, 244, y), kFace);
    }
    for (int x : {5, 120, 242}) {
        EXPECT_NE(At(image, x, 8), kFace);
        EXPECT_EQ(At(image, x, 7), kFace);
        EXPECT_NE(At(image, x, 31), kFace);
        EXPECT_EQ(At(image, x, 32), kFace);
    }
    EXPECT_NE(At(image, 83, 20), kFace); // the first item ends where the second begins
    EXPECT_NE(At(image, 84, 20), kFace);
}

TEST_F(GroupTest, ItemsAddedAfterTheLastResizeAreNeitherDrawnNorHitUntilTheNext) {
    group.AddItem(QString(), 4, -1, true);
    // The centre is (284, 20), which is inside the 300-pixel group already, so the first click
    // fails only for want of a layout.
    const QPoint fourth = ItemCentre(3);
    EXPECT_TRUE(FindOther(Render(group), kFace, QRect(244, 0, 56, 40)).isNull());
    QTest::mouseClick(&group, Qt::LeftButton, {}, fourth);
    EXPECT_EQ(clicks.count(), 0);
    // The fourth item spans columns 244 to 323, so the new width of 340 shows all of it.
    group.resize(340, 40);
    EXPECT_FALSE(FindOther(Render(group), kFace, QRect(244, 0, 80, 40)).isNull());
    QTest::mouseClick(&group, Qt::LeftButton, {}, fourth);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(NotifiedId(0), 4);
}

TEST_F(GroupTest, ToggleItemsNotifyOnPressAndLeaveOtherChecksToTheParent) {
    group.SetItemToggle(0, true, false);
    group.SetItemToggle(1, true, false);
    // Checked beforehand, to show that pressing item 1 does not clear it: the group itself
    // enforces no exclusive choice.
    group.SetItemCheck(0, true, false);
    QTest::mousePress(&group, Qt::LeftButton, {}, ItemCentre(1));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(NotifiedId(0), 2);
    EXPECT_EQ(clicks.at(0).at(0).value<QWidget*>(), &group);
    EXPECT_TRUE(group.IsItemChecked(1));
    EXPECT_TRUE(group.IsItemChecked(0));
    QTest::mouseRelease(&group, Qt::LeftButton, {}, ItemCentre(1));
    // A toggle item has reported on the press already, so the release must add nothing.
    EXPECT_EQ(clicks.count(), 1);
    // A double-click is two presses: two notifications, the check inverted twice.
    QTest::mouseDClick(&group, Qt::LeftButton, {}, ItemCentre(1));
    QTest::mouseRelease(&group, Qt::LeftButton, {}, ItemCentre(1));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(group.IsItemChecked(1));
}

TEST_F(GroupTest, CheckedToggleItemLooksDownAndClickingItUnchecksIt) {
    group.SetItemToggle(0, true, false);
    const QImage up = Render(group);
    group.SetItemCheck(0, true, true);
    const QImage down = Render(group);
    EXPECT_NE(At(down, 4, 8), At(up, 4, 8));
    QTest::mouseClick(&group, Qt::LeftButton, {}, ItemCentre(0));
    EXPECT_FALSE(group.IsItemChecked(0));
    // The click must undo the pressed look completely, not just the state.
    EXPECT_EQ(Render(group), up);
}

TEST_F(GroupTest, PressItemNotifiesOnReleaseAnywhereInsideTheGroup) {
    QTest::mousePress(&group, Qt::LeftButton, {}, ItemCentre(0));
    EXPECT_EQ(clicks.count(), 0);
    // The item is fixed by the press. The release only has to be inside the group, so id 1 is
    // reported although the pointer is over the item with id 3.
    QTest::mouseRelease(&group, Qt::LeftButton, {}, ItemCentre(2)); // on another item: still item 0
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(NotifiedId(0), 1);

    QTest::mousePress(&group, Qt::LeftButton, {}, ItemCentre(1));
    // x = 350 is beyond the group's width of 300, so the press ends without a notification and the
    // mouse is freed.
    QTest::mouseRelease(&group, Qt::LeftButton, {}, QPoint(350, 20));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(2, 20)); // the border is no item
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(GroupTest, OutOfRangeIndexesAreIgnored) {
    // The valid indexes are 0 to 2; -1 and 3 are the nearest ones outside. Setters do nothing
    // there and the query answers false.
    group.SetItemCheck(-1, true, true);
    group.SetItemCheck(3, true, true);
    group.SetItemToggle(7, true, true);
    EXPECT_FALSE(group.IsItemChecked(-1));
    EXPECT_FALSE(group.IsItemChecked(3));
}
