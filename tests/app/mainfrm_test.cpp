/*
 * Runs the main frame through whole lives, from construction to close, and checks what it takes
 * from the stored settings and what it writes back. A round trip has a fixed order: Store puts a
 * value in place before the frame is built, the frame reads it, close writes the current values,
 * and Stored reads them again. Frames of one test that follow each other sit in scopes of their
 * own, so one run has ended before the next begins. The later tests send keys to child widgets and
 * count those that get past the frame's shortcuts.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include "app/mainfrm.h"
#include "frametest.h"
#include "grid/mainpanel.h"
#include "view/actionregistry.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/userprompt.h"

namespace {

// Answers the save question with a fixed answer and counts how often it was asked.
class CFixedAnswer : public IUserPrompt {
public:
    // The count lives with the caller because the view takes ownership of the prompt, and a second
    // prompt may go on with the same count. The int must still exist whenever the question is
    // asked.
    explicit CFixedAnswer(EAnswer answer, int* asked) : m_answer(answer), m_pAsked(asked) {}
    void ShowError(QWidget*, const QString&, const QString&) override {}
    void ShowWarning(QWidget*, const QString&, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    EAnswer AskSaveChanges(QWidget*) override {
        ++*m_pAsked;
        return m_answer;
    }
    bool GetOpenPath(QWidget*, QString&) override { return false; }
    bool GetSavePath(QWidget*, QString&) override { return false; }
    std::optional<int> AskCount(QWidget*, const QString&, const QString&, int, int, int) override {
        return std::nullopt;
    }
    std::optional<std::uint64_t> AskLargeCount(QWidget*, const QString&, const QString&,
                                               std::uint64_t, std::uint64_t,
                                               std::uint64_t) override {
        return std::nullopt;
    }
    std::optional<CWeave> AskWeave(QWidget*, const CCopyBuffer&) override { return std::nullopt; }

private:
    EAnswer m_answer;
    int* m_pAsked;
};

// The fixture has emptied the settings, so every value seen here is a default. The missing key
// before close and its value 20 after it show that the write belongs to closing, not to starting.
TEST_F(FrameTest, FirstRunUsesTheDefaultsAndStoresThemAtExit) {
    CMainFrame frame;
    frame.ShowAsStored();
    EXPECT_FALSE(frame.isMaximized());
    // 100 x 100 is far below the minimum, so the resize is held at the limit. The check uses
    // frameGeometry, which includes the window's border and title, and not the size of the client
    // area.
    frame.resize(100, 100);
    EXPECT_EQ(frame.frameGeometry().size(), QSize(840, 480)) << "the smallest outer size";
    EXPECT_EQ(frame.GetView().geometry(), frame.rect());
    ASSERT_TRUE(Doc(frame));
    EXPECT_EQ(Doc(frame)->GetLoopBody(0).GetPickCount(), 20);
    EXPECT_EQ(Doc(frame)->GetLoopBody(0).m_nLoopCount, 1);
    EXPECT_TRUE(frame.windowTitle().endsWith(QStringLiteral(" - [未命名1]")));
    EXPECT_FALSE(Stored().contains(QStringLiteral("nInitWeiCount")));

    EXPECT_TRUE(frame.close());
    QSettings stored = Stored();
    EXPECT_EQ(stored.value(QStringLiteral("App_bMaxmized")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("nInitLoopCount")).toInt(), 1);
    EXPECT_EQ(stored.value(QStringLiteral("nInitWeiCount")).toInt(), 20);
}

// The language setting is text; any other value, or a language we have no texts for, names none.
TEST_F(FrameTest, StoredLanguageIsTheOneTheSettingNames) {
    EXPECT_EQ(CMainFrame::StoredLanguage(), std::nullopt);
    struct SCase {
        QVariant value;
        std::optional<ELanguage> language;
    };
    // zh_CN shows that a full locale name is accepted too. The number 1 is there because a setting
    // that is not text must not be taken as an index of a language.
    for (const SCase& c : {SCase{QStringLiteral("en"), ELanguage::kEnglish},
                           SCase{QStringLiteral("zh_CN"), ELanguage::kChinese},
                           SCase{QStringLiteral("de"), std::nullopt}, SCase{1, std::nullopt}}) {
        Store("szLanguage", c.value);
        EXPECT_EQ(CMainFrame::StoredLanguage(), c.language) << c.value.toString().toStdString();
    }
}

// The values must be stored before the frame is constructed: the loop count is already in the view
// before ShowAsStored, which then applies the maximised state. The first document is made from the
// same presets, 9 picks and 4 loops.
TEST_F(FrameTest, StoredStateAndPresetsAreRestored) {
    Store("App_bMaxmized", 1);
    Store("nInitLoopCount", 4);
    Store("nInitWeiCount", 9);
    CMainFrame frame;
    EXPECT_EQ(frame.GetView().m_nInitLoopCount, 4);
    frame.ShowAsStored();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(Doc(frame)->GetLoopBody(0).GetPickCount(), 9);
    EXPECT_EQ(Doc(frame)->GetLoopBody(0).m_nLoopCount, 4);
}

// A number out of range goes to the nearer limit, so -5 gives 0 and 70000 gives 60000, while text
// that is no number gives the default 20. 4294967295 has the bits of -1 as a signed 32-bit value
// and ends at 0, not at 60000.
TEST_F(FrameTest, StoredPickCountIsBroughtIntoRange) {
    struct SCase {
        QVariant stored;
        std::int32_t used;
    };
    for (const SCase& c : {SCase{-5, 0}, SCase{70000, 60000}, SCase{QStringLiteral("many"), 20},
                           SCase{4294967295U, 0}, SCase{60000, 60000}}) {
        Store("nInitWeiCount", c.stored);
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().m_nInitWeiCount, c.used) << c.stored.toString().toStdString();
        EXPECT_EQ(Doc(frame)->GetLoopBody(0).GetPickCount(), c.used);
    }
}

// The download dialog's chip type is kept beside the presets; one outside the chip table is not
// used.
TEST_F(FrameTest, ChipTypeIsKeptBetweenRuns) {
    struct SCase {
        QVariant stored;
        std::int32_t used;
    };
    // Unlike the pick count, a wrong chip type is not moved to the nearest limit: 13 is just past
    // the last accepted value 12 and gives the default 9, as do -1 and text.
    for (const SCase& c : {SCase{4, 4}, SCase{12, 12}, SCase{13, 9}, SCase{-1, 9},
                           SCase{QStringLiteral("24C16"), 9}}) {
        Store("nChipType", c.stored);
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().m_nChipType, c.used) << c.stored.toString().toStdString();
    }
    {
        // The field is set directly, as no dialog is needed to show that close stores whatever the
        // view holds at that moment.
        CMainFrame frame;
        frame.GetView().m_nChipType = 6;
        frame.show();
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored().value(QStringLiteral("nChipType")).toInt(), 6);
}

// The loom setup is kept under keys of its own; a stored value out of range keeps the default.
TEST_F(FrameTest, LoomSetupIsKeptBetweenRuns) {
    // Each field set here differs from its default, so a key that is not written or not read back
    // breaks the comparison with the second frame.
    SLoomSetup setup;
    setup.shafts = 8;
    setup.selectors = 4;
    setup.threading = EThreading::Point;
    setup.warpColour = SRgb{0x12, 0x34, 0x56};
    setup.weftColour = SRgb{0xFE, 0xDC, 0xBA};
    setup.selectorColours[2] = SRgb{0, 0, 255};
    setup.maxWarpFloat = 7;
    setup.maxWeftFloat = 9;
    {
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().m_loomSetup, SLoomSetup{}) << "the defaults at the first run";
        frame.GetView().m_loomSetup = setup;
        frame.show();
        EXPECT_TRUE(frame.close());
    }
    // A colour is stored as one number with red in the high byte: 0x12, 0x34, 0x56 become
    // 0x123456. Selector keys count from 1, so selectorColours[2] is found under nSelectorColour3,
    // and a selector whose colour was left alone gets no key.
    EXPECT_EQ(Stored().value(QStringLiteral("nWarpColour")).toInt(), 0x123456);
    EXPECT_EQ(Stored().value(QStringLiteral("nSelectorColour3")).toInt(), 0x0000FF);
    EXPECT_FALSE(Stored().contains(QStringLiteral("nSelectorColour1")));
    {
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().m_loomSetup, setup);
    }
    // These overwrite five keys of the setup stored above and leave the rest. A refused value
    // falls back to the default and not to the earlier one: with 25 stored, shafts is the default
    // and not the 8 of the previous run. Each key is judged alone, so the weft colour survives.
    for (const auto& [key, value] : {std::pair{"nLoomShafts", 25}, std::pair{"nLoomSelectors", 9},
                                     std::pair{"nLoomThreading", 3}, std::pair{"nWarpColour", -1},
                                     std::pair{"nMaxWarpFloat", -1}})
        Store(key, value);
    CMainFrame frame;
    const SLoomSetup& loaded = frame.GetView().m_loomSetup;
    EXPECT_EQ(loaded.shafts, SLoomSetup{}.shafts);
    EXPECT_EQ(loaded.selectors, SLoomSetup{}.selectors);
    EXPECT_EQ(loaded.threading, EThreading::Straight);
    EXPECT_EQ(loaded.warpColour, SLoomSetup{}.warpColour);
    EXPECT_EQ(loaded.maxWarpFloat, 0u);
    EXPECT_EQ(loaded.weftColour, setup.weftColour) << "the other keys still count";
}

// The recent files are kept as a list, cut to eight; a value of another form is no list.
TEST_F(FrameTest, RecentFilesAreKeptBetweenRuns) {
    // Nine entries are one more than is kept. The cut is at the end: p0 to p7 stay in their order
    // and p8 is dropped.
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine.append(QStringLiteral("/mill/p%1.heb").arg(i));
    Store("RecentFiles", nine);
    {
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().GetRecentFiles(), nine.mid(0, 8));
        // Setting the list replaces it, so close must store this one path and nothing of the eight
        // loaded before.
        frame.GetView().SetRecentFiles({QStringLiteral("/mill/a.heb")});
        frame.show();
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored().value(QStringLiteral("RecentFiles")).toStringList(),
              QStringList{QStringLiteral("/mill/a.heb")});
    Store("RecentFiles", 7);
    CMainFrame frame;
    EXPECT_TRUE(frame.GetView().GetRecentFiles().isEmpty());
}

TEST_F(FrameTest, MaximisedStateIsStoredButMinimisingDoesNotChangeIt) {
    {
        CMainFrame frame;
        frame.showMaximized();
        // The remembered state is the last one that was not minimised. If minimising counted as
        // not maximised, closing from the task bar would make the next run start in a normal
        // window.
        EXPECT_TRUE(frame.IsMaximizedStored());
        frame.showMinimized();
        EXPECT_TRUE(frame.IsMaximizedStored());
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored().value(QStringLiteral("App_bMaxmized")).toInt(), 1);
    {
        // This run starts from the 1 stored above, so showNormal is a real change from maximised,
        // and the 0 stored at the end comes from it and not from a default.
        CMainFrame frame;
        frame.ShowAsStored();
        frame.showNormal();
        EXPECT_FALSE(frame.IsMaximizedStored());
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored().value(QStringLiteral("App_bMaxmized")).toInt(), 0);

    // Any other stored number shows the frame normal, and so it is stored as not maximised.
    Store("App_bMaxmized", 2);
    {
        CMainFrame frame;
        frame.ShowAsStored();
        EXPECT_FALSE(frame.isMaximized());
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(Stored().value(QStringLiteral("App_bMaxmized")).toInt(), 0);
}

// A dialog has no minimise box; a window manager that offers one anyway (openbox, which hides
// the owner with it) gets the dialog straight back. The frame itself can be minimised.
TEST_F(FrameTest, DialogsAreNotMinimisedButTheFrameIs) {
    CMainFrame frame;
    frame.show();
    QDialog dialog(&frame);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("c"), QStringLiteral("t"),
                    QMessageBox::Ok, &frame);
    for (QDialog* shown : {&dialog, static_cast<QDialog*>(&box)}) {
        shown->show();
        // Sets the state as a window manager would. The events must be processed before the check,
        // so that the reaction to the state change has had its turn.
        shown->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown->windowState() & Qt::WindowMinimized)
            << shown->metaObject()->className();
        EXPECT_TRUE(shown->isVisible());
        shown->hide();
    }
    // The counter-check: the rule for dialogs must not catch their owner.
    frame.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.windowState() & Qt::WindowMinimized);
}

// Closing has to ask before it writes. The changed preset 33 would show in the settings if they
// were stored first, and the empty key list proves that a cancelled close left nothing behind.
TEST_F(FrameTest, CancelledQuestionAtExitKeepsRunningAndWritesNothing) {
    CMainFrame frame;
    frame.show();
    int asked = 0;
    frame.GetView().SetUserPrompt(
        std::make_unique<CFixedAnswer>(IUserPrompt::EAnswer::Cancel, &asked));
    frame.GetView().m_nInitWeiCount = 33;
    // Marks the document as changed without an edit, which is what makes close ask at all.
    Doc(frame)->SetModified(true);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(Stored().allKeys().isEmpty());

    // The document is still modified, so the question comes again. No gives up the changes to the
    // document but not the settings: 33 is stored all the same.
    frame.GetView().SetUserPrompt(std::make_unique<CFixedAnswer>(IUserPrompt::EAnswer::No, &asked));
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(Stored().value(QStringLiteral("nInitWeiCount")).toInt(), 33);
}

// Counts the letter keys that reach a widget after the application's filters.
class CKeyCounter : public QObject {
public:
    int m_nKeys = 0;
    // Installed on the target widget, so it runs after the filters of the application and misses a
    // key they consume. It returns false in every case, so counting does not change what the
    // widget receives.
    bool eventFilter(QObject*, QEvent* event) override {
        const int key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        // Adds 1 or 0. Events other than a key press leave key at 0, and Ctrl and Shift are left
        // out because QTest::keyClick sends presses of their own for the modifiers, which would
        // count one shortcut twice.
        m_nKeys += key != 0 && key != Qt::Key_Control && key != Qt::Key_Shift;
        return false;
    }
};

TEST_F(FrameTest, ShortcutsFireThroughTheFramesFilterOnlyWhenTheirConditionHolds) {
    CMainFrame frame;
    frame.show();
    QListWidget& list = frame.GetView().GetLoopBodyList();
    CKeyCounter counter;
    list.installEventFilter(&counter);

    // The key goes to the list and not to the frame, as when the user is working in a child
    // widget. The untitled count rises from 1 to 2 because a new document was made.
    QTest::keyClick(&list, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(frame.GetView().GetSession().GetUntitledCount(), 2);
    EXPECT_EQ(counter.m_nKeys, 0) << "a shortcut that fires is consumed";

    QTest::keyClick(&list, Qt::Key_N);
    EXPECT_EQ(frame.GetView().GetSession().GetUntitledCount(), 2) << "without Ctrl";

    // Gives the unchanged document a file name behind the view's back, so the view must be told to
    // work out its command states again. With a name and no changes there is nothing to save.
    Doc(frame)->SetPathName("/tmp/titled.heb");
    frame.GetView().UpdateCommandStates();
    const int before = counter.m_nKeys;
    QTest::keyClick(&list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(counter.m_nKeys, before + 1) << "Ctrl+S on a saved document passes on";

    QTest::keyClick(&list, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(Doc(frame));
    // With no document open, Ctrl+D and Ctrl+W both have to reach the list, hence two more keys
    // than at this point.
    const int closed = counter.m_nKeys;
    QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(counter.m_nKeys, closed + 2) << "nothing to download or close";

    // A dialog's keys stay with the dialog.
    QDialog dialog(&frame);
    dialog.show();
    // No document is open here, so a Ctrl+N that leaked through from the dialog would show as a
    // new one.
    QTest::keyClick(&dialog, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(Doc(frame));
}

// The count of loop bodies shows each step: the append makes 2, Ctrl+Z 1, Ctrl+Y 2, Ctrl+Z 1 and
// Ctrl+Shift+Z 2 again. That is two undos and two redos, which the signal spies confirm at the
// end.
TEST_F(FrameTest, UndoAndRedoKeysTakeStepsAndPassOnWithoutOne) {
    CMainFrame frame;
    frame.show();
    QListWidget& list = frame.GetView().GetLoopBodyList();
    CKeyCounter counter;
    list.installEventFilter(&counter);
    const auto bodies = [&frame] { return Doc(frame)->GetLoopBodyCount(); };
    // The keys trigger the registry's actions.
    QSignalSpy undone(&frame.GetView().GetActions().Get(CActionRegistry::kUndo),
                      &QAction::triggered);
    QSignalSpy redone(&frame.GetView().GetActions().Get(CActionRegistry::kRedo),
                      &QAction::triggered);

    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(counter.m_nKeys, 1) << "nothing to undo";
    frame.GetView().OnAppendLoopBody();
    // As a context menu opened before the edit left it.
    frame.GetView().GetActions().Get(CActionRegistry::kUndo).setEnabled(false);
    QTest::keyClick(&list, Qt::Key_Z);
    EXPECT_EQ(bodies(), 2) << "without Ctrl";
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bodies(), 1);
    QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bodies(), 2);
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bodies(), 2);
    EXPECT_EQ(counter.m_nKeys, 2) << "the plain Z passed on, every step taken consumed its key";
    QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(counter.m_nKeys, 3) << "nothing to redo";
    EXPECT_EQ(undone.count(), 2);
    EXPECT_EQ(redone.count(), 2);
}

TEST_F(FrameTest, CtrlSSavesANumberStillBeingTypedIntoAnUnmodifiedDocument) {
    CMainFrame frame;
    frame.show();
    // A widget gets the keyboard focus only in the active window, and the input opened by the
    // click needs it.
    QApplication::setActiveWindow(&frame);
    const std::filesystem::path path =
        PathFromQString(QDir(m_settingsDir.path()).filePath(QStringLiteral("saved.heb")));
    // Saving first and naming the document after the file leaves it unmodified, the state in which
    // Ctrl+S otherwise passes on. The number in the open input has to count as a change by itself.
    ASSERT_TRUE(Doc(frame)->SaveFile(path));
    Doc(frame)->SetPathName(path);
    frame.GetView().UpdateCommandStates();

    CMainPanel& panel = frame.GetView().GetPanel();
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {},
                      panel.GetGeometry().GetCellRect(CPickRow::kRaising, 1).center());
    ASSERT_TRUE(panel.m_inputValue.IsEditing());
    // The text is only in the input so far and not in the document. Ctrl+S must therefore take the
    // number over first and save second, or the file would keep the old value.
    panel.m_inputValue.setText(QStringLiteral("99"));
    QTest::keyClick(&panel.m_inputValue, Qt::Key_S, Qt::ControlModifier);

    EXPECT_FALSE(Doc(frame)->IsModified());
    // A second document reads the file back, so the 99 is proved to be on disk and not only in the
    // frame's own document.
    CWeaveDoc saved;
    ASSERT_TRUE(saved.LoadFile(path));
    EXPECT_EQ(saved.GetLoopBody(0).GetPick(1).m_data[CPickRow::kRaising], 99);
}

} // namespace
