/*
 * Runs an edit field that opens over a cell and reports the end of each editing to a sink exactly
 * once, as a commit or as a cancel. An application filter offers events to PreTranslateKey()
 * before the widgets see them, so Enter and Escape end the editing there and ordinary characters
 * go on to the line edit. The sink writes each report to a log, and comparing the complete log
 * shows missing, doubled and misordered reports alike. Focus is part of the behaviour under test:
 * losing it commits, and after an editing it returns to the widget given to Init().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "controls/zemboeditstyle.h"
#include "controls/zembofloatinput.h"
#include "eventroute.h"

namespace {

// Records each report with the text the owner would read at that moment.
struct Sink : IFloatInputSink {
    void OnFloatInputCommit(CZemboFloatInput* input, int id, int userData) override {
        // The word "shown" appears only if the input is still visible during the call. The
        // expected logs lack it, so they also prove that the input is hidden before the sink is
        // called while its text can still be read.
        log.push_back("commit " + std::to_string(id) + " " + std::to_string(userData) + " " +
                      input->text().toStdString() + (input->isVisible() ? " shown" : ""));
    }
    void OnFloatInputCancel(CZemboFloatInput* input, int id, int userData) override {
        log.push_back("cancel " + std::to_string(id) + " " + std::to_string(userData) +
                      (input->isVisible() ? " shown" : ""));
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class FloatInputTest : public testing::Test {
protected:
    FloatInputTest() {
        window.resize(300, 200);
        owner.setGeometry(0, 0, 300, 200);
        owner.setFocusPolicy(Qt::StrongFocus);
        other.setGeometry(0, 180, 20, 20);
        other.setFocusPolicy(Qt::StrongFocus);
        // Gives the sink to report to, the widget that gets the focus back and the id repeated in
        // every report. The id stays the same between editings, whereas the user data comes with
        // each Show().
        input.Init(&sink, &owner, 7);
        window.show();
        QApplication::setActiveWindow(&window);
        owner.setFocus();
    }

    static bool Key(CZemboFloatInput& input, int key) {
        // Calls the key handler directly, past the application filter, so that a test can see
        // whether the key was consumed.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        return input.PreTranslateKey(&press);
    }

    QWidget window;
    QWidget owner{&window};
    QWidget other{&window};
    CZemboFloatInput input{&owner, zembo::kEditCenter | zembo::kEditNumber};
    Sink sink;
    // Every key goes to the input first, as through the frame's application filter.
    CEventRoute filter{[this](QObject*, QEvent* event) { return input.PreTranslateKey(event); }};
    const QRect cell{40, 20, 30, 18};
};

} // namespace

TEST_F(FloatInputTest, ShowOpensOverTheRectangleWithTheTextSelected) {
    EXPECT_FALSE(input.isVisible());
    input.Show(cell, QStringLiteral("12"), 5);
    EXPECT_TRUE(input.isVisible());
    EXPECT_EQ(input.geometry(), cell);
    EXPECT_TRUE(input.hasFocus());
    EXPECT_TRUE(input.IsEditing());
    EXPECT_EQ(input.selectedText(), QStringLiteral("12"));
    // Opening by itself reports nothing.
    EXPECT_TRUE(sink.log.empty());
}

TEST_F(FloatInputTest, EnterCommitsOnceHidesTheInputAndDoesNotReachTheEdit) {
    // QLineEdit emits this signal when it handles Enter itself, so a count of 0 shows that the key
    // was consumed before.
    QSignalSpy returns(&input, &QLineEdit::returnPressed);
    input.Show(cell, QStringLiteral("12"), 5);
    // Show() has selected "12", so typing replaces it and the commit carries "3", not "123".
    QTest::keyClicks(&input, QStringLiteral("3"));
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_EQ(sink.log, Log{"commit 7 5 3"});
    EXPECT_EQ(returns.count(), 0);
    EXPECT_FALSE(input.isVisible());
    EXPECT_TRUE(owner.hasFocus());
    // Nothing more once the editing has ended.
    QTest::keyClick(&owner, Qt::Key_Return);
    other.setFocus();
    EXPECT_EQ(sink.log.size(), 1u);
}

TEST_F(FloatInputTest, EscapeAndCancelEditCancelWithTheEditingsIdAndData) {
    input.Show(cell, QStringLiteral("12"), 5);
    QTest::keyClick(&input, Qt::Key_Escape);
    input.Show(cell, QStringLiteral("40"), 6);
    input.CancelEdit();
    // Each report carries the data of its own Show(): 5 for the editing ended by the key, 6 for
    // the one ended by the call.
    EXPECT_EQ(sink.log, (Log{"cancel 7 5", "cancel 7 6"}));
    EXPECT_FALSE(input.isVisible());
    EXPECT_TRUE(owner.hasFocus());
}

TEST_F(FloatInputTest, ShowOverARunningEditingCommitsItFirstWithItsOwnData) {
    input.Show(cell, QStringLiteral("1"), 10);
    // The running editing has to be committed before the new text and data are stored; otherwise
    // the report would read "2" and 20 instead of "1" and 10.
    input.Show(cell.translated(30, 0), QStringLiteral("2"), 20);
    EXPECT_EQ(sink.log, Log{"commit 7 10 1"});
    EXPECT_TRUE(input.IsEditing());
    EXPECT_EQ(input.selectedText(), QStringLiteral("2"));
    QTest::keyClick(&input, Qt::Key_Enter); // the keypad's Enter commits too
    EXPECT_EQ(sink.log, (Log{"commit 7 10 1", "commit 7 20 2"}));
}

TEST_F(FloatInputTest, AnyOtherFocusLossCommits) {
    input.Show(cell, QStringLiteral("8"), 1);
    other.setFocus(); // a click elsewhere
    input.Show(cell, QStringLiteral("9"), 2);
    QWidget elsewhere; // another window activated
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    EXPECT_EQ(sink.log, (Log{"commit 7 1 8", "commit 7 2 9"}));
    EXPECT_FALSE(input.isVisible());
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(owner.hasFocus()); // the owner, not the hidden input, has the focus back
    // Coming back to the window moves the focus once more, but with no editing running that must
    // not report again.
    EXPECT_EQ(sink.log.size(), 2u);
}

TEST_F(FloatInputTest, IdleInputIgnoresKeysAndCancelEdit) {
    input.CancelEdit();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_A})
        EXPECT_FALSE(Key(input, key)) << key;
    EXPECT_TRUE(sink.log.empty());
    input.Show(cell, QStringLiteral("3"), 1);
    EXPECT_FALSE(Key(input, Qt::Key_A)); // other keys go to the edit
    // Only the press of Enter counts. Its release is neither consumed nor ends the editing.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(input.PreTranslateKey(&release));
    EXPECT_TRUE(input.IsEditing());
}

TEST_F(FloatInputTest, EditingEndsEvenWhenTheFocusWidgetCannotTakeTheFocus) {
    owner.setFocus();
    // A hidden widget cannot take the focus, so ending the editing must not depend on the focus
    // arriving there.
    other.hide();
    input.Init(&sink, &other, 8);
    input.Show(cell, QStringLiteral("5"), 3);
    EXPECT_TRUE(Key(input, Qt::Key_Return));
    // The id 8 shows that the second Init() has replaced the first one's values.
    EXPECT_EQ(sink.log, Log{"commit 8 3 5"});
    EXPECT_FALSE(input.IsEditing());
}
