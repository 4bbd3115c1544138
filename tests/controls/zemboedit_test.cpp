/*
 * Checks where the label puts its text and how the framed edit works with the line edit inside it.
 * The label tests read the bounding box of the drawn glyphs and allow a few pixels of tolerance,
 * since the shapes depend on the installed font. The edit tests use an active window with a second
 * widget, which takes the focus away so that it can be gained anew. Text changes are observed
 * through the outer control's commandNotify signal, although the sender it names is the inner
 * edit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "controls/zemboedit.h"
#include "controls/zemboeditstyle.h"
#include "controls/zembolable.h"
#include "kittestsupport.h"

using namespace kittest;

namespace {

// Columns of the text's ink inside the label (its glyphs are whatever the installed font draws).
QRect Ink(CZemboLable& label) {
    // Whatever differs from the face colour counts as ink, smoothed glyph edges included; a label
    // that draws nothing gives a null box.
    return FindOther(Render(label), kFace, label.rect());
}

} // namespace

TEST(ZemboLable, AlignmentBitsPlaceTheText) {
    QWidget window;
    window.setPalette(Palette());
    struct Case {
        int align;
        const char* name;
    };
    // Bit 1 centres and bit 2 aligns right. With both set, as in 3, the right alignment takes
    // precedence, and the checks below test the bits in that order.
    for (const Case& c :
         {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}, Case{3, "right wins"}}) {
        CZemboLable label(&window, QRect(0, 0, 200, 20), QStringLiteral("总纬数"), c.align);
        const QRect ink = Ink(label);
        ASSERT_FALSE(ink.isNull()) << c.name;
        // The last column of the 200-pixel label is 199, so text touching the right edge would
        // leave 0.
        const int leftSpace = ink.left(), rightSpace = 199 - ink.right();
        if (c.align & 2) {
            // A difference of more than 20 rules out centred text. The range of 2 to 5 is the
            // 2-pixel margin plus the blank space that a glyph may have at its side.
            EXPECT_GT(leftSpace, rightSpace + 20) << c.name;
            EXPECT_GE(rightSpace, 2) << c.name;
            EXPECT_LE(rightSpace, 5) << c.name;
        } else if (c.align & 1) {
            EXPECT_LE(std::abs(leftSpace - rightSpace), 3) << c.name;
        } else {
            EXPECT_GE(leftSpace, 2) << c.name;
            EXPECT_LE(leftSpace, 5) << c.name;
        }
    }
}

TEST(ZemboLable, LongTextIsClippedAtTheMarginOnOneLine) {
    QWidget window;
    window.setPalette(Palette());
    CZemboLable label(&window, QRect(0, 0, 60, 40),
                      QStringLiteral("循环体列表 循环体列表 循环体列表"), 0);
    const QRect ink = Ink(label);
    ASSERT_FALSE(ink.isNull());
    // Columns run from 0 to 59, and the margin takes 58 and 59.
    EXPECT_LE(ink.right(), 57);  // nothing in the 2-pixel right margin
    EXPECT_GE(ink.right(), 50);  // the text runs up to it
    EXPECT_LT(ink.height(), 20); // one line, not wrapped
}

namespace {

class EditTest : public testing::Test {
protected:
    EditTest() {
        window.setPalette(Palette());
        window.resize(200, 100);
        other.setGeometry(0, 60, 50, 20);
        other.setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    QWidget other{&window};
    CZemboEdit edit{&window, QRect(10, 10, 100, 28), zembo::kEditCenter | zembo::kEditNumber};
    // Created after the edit, so that only changes made by the test are counted.
    QSignalSpy changes{&edit, &CZemboCtrlBase::commandNotify};
};

} // namespace

TEST_F(EditTest, InnerEditSitsInsideASunkenFrame) {
    // The inner edit keeps 4 pixels from every side: 100 - 8 = 92 wide and 28 - 8 = 20 high.
    EXPECT_EQ(edit.GetEdit()->geometry(), QRect(4, 4, 92, 20));
    const QImage image = Render(edit);
    EXPECT_EQ(At(image, 1, 1), kFace);
    EXPECT_EQ(At(image, 98, 26), kFace);
    EXPECT_NE(At(image, 2, 2), kFace); // the sunken edge, 2 pixels inside the client area
    // The frame's last column is 100 - 3 = 97 and its last row 28 - 3 = 25, the mirror image of
    // (2, 2).
    EXPECT_NE(At(image, 97, 25), kFace);
}

TEST_F(EditTest, EveryTextChangeNotifiesTheParentOnceWithTheInnerEditAsSender) {
    edit.GetEdit()->setText(QStringLiteral("120"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QWidget*>(), edit.GetEdit());
    EXPECT_EQ(changes.at(0).at(2).toInt(), CZemboCtrlBase::kCodeEditChange);

    edit.GetEdit()->setFocus();
    // Gaining the focus has selected "120", so the 4 replaces it in one change and the 5 is
    // appended in another. The refused letter changes no text, which makes three notifications
    // with the one from setText().
    QTest::keyClicks(edit.GetEdit(), QStringLiteral("4a5")); // the letter is refused: digits only
    EXPECT_EQ(edit.GetEdit()->text(), QStringLiteral("45"));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(EditTest, FocusGoesToTheInnerEditWithTheWholeTextSelected) {
    edit.GetEdit()->setText(QStringLiteral("2048"));
    edit.setFocus();
    EXPECT_TRUE(edit.GetEdit()->hasFocus());
    EXPECT_EQ(edit.GetEdit()->selectedText(), QStringLiteral("2048"));

    // Every new focus gain selects all again.
    edit.GetEdit()->setCursorPosition(1);
    other.setFocus();
    edit.setFocus();
    EXPECT_EQ(edit.GetEdit()->selectedText(), QStringLiteral("2048"));
}

TEST_F(EditTest, EnableStateIsMirroredByTheInnerEdit) {
    edit.setEnabled(false);
    EXPECT_FALSE(edit.GetEdit()->isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(edit.GetEdit()->isEnabled());
}
