// The main view's "下载" button and Ctrl+D open the download dialog on the bridge TESSARA_BRIDGE
// names.
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "controls/zembobutton.h"
#include "doc/weavedoc.h"
#include "eventroute.h"
#include "logfolder.h"
#include "view/dlgdownload.h"
#include "view/mainview.h"
#include "view/viewfixture.h"

namespace {

// A new document's picks lift nothing, which the check before a download questions: these
// programs weave shaft 1 over the rest so that the dialog opens at once.
void LiftShaftOne(CWeaveDoc& doc) {
    // The lift goes into the picks of all the loop bodies, so the helper works however many bodies
    // a new document starts with.
    for (CLoopBody& body : doc.m_loopBodies)
        for (CPickRow& pick : body.m_picks)
            pick.m_data[0] = 1;
}

TEST(MainViewDownload, ButtonAndCtrlDOpenTheDialog) {
    qputenv("TESSARA_BRIDGE", "sim");
    CDocSession session;
    CMainView view(session);
    view.resize(1024, 700);
    view.show();
    ASSERT_TRUE(session.GetDoc());
    LiftShaftOne(*session.GetDoc());
    // No main frame runs in this test, so the route hands the view the key events that its filter
    // would. Declared after the view, the route is destroyed first and cannot call into a view
    // that is gone.
    const CEventRoute keys([&view](QObject* target, QEvent* event) {
        return view.PreTranslateMessage(target, event);
    });

    int opened = 0;
    const auto expectDialog = [&view, &opened] {
        // The dialog is modal and holds up the click that opens it, so the look inside is queued
        // beforehand and runs in the dialog's own event loop. If no dialog came up, the count
        // stays as it was and the check after the click fails.
        QTimer::singleShot(0, &view, [&opened] {
            auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++opened;
            EXPECT_TRUE(dialog->IsConnected());
            EXPECT_FALSE(dialog->GetImage().empty());
            // Ends the modal loop; until then the click or key press that opened the dialog does
            // not return.
            dialog->reject();
        });
    };
    expectDialog();
    QTest::mouseClick(&view.GetButton(CMainView::kDownload), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    expectDialog();
    QTest::keyClick(&view.GetLoopBodyList(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(opened, 2);
}

// The chip type chosen last is offered the next time, however the dialog was closed.
TEST(MainViewDownload, TheDialogOpensWithTheChipTypeChosenLast) {
    qputenv("TESSARA_BRIDGE", "sim");
    CDocSession session;
    CMainView view(session);
    view.resize(1024, 700);
    view.show();
    LiftShaftOne(*session.GetDoc());
    // The starting index, and so the first one the dialog is expected to offer.
    EXPECT_EQ(view.m_nChipType, 9);

    std::vector<int> offered;
    // Notes the index offered before changing it, then cancels, so that a type is seen to be kept
    // without a download.
    const auto choose = [&view, &offered](int type) {
        QTimer::singleShot(0, &view, [&offered, type] {
            auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            offered.push_back(dialog->GetChipList().currentIndex());
            dialog->GetChipList().setCurrentIndex(type);
            dialog->reject();
        });
        QTest::mouseClick(&view.GetButton(CMainView::kDownload), Qt::LeftButton);
    };
    choose(3);
    choose(11);
    choose(11);
    // The first call finds 9 and leaves 3, the second finds 3 and leaves 11, and the third finds
    // 11.
    EXPECT_EQ(offered, (std::vector<int>{9, 3, 11}));
    EXPECT_EQ(view.m_nChipType, 11);
}

// A chip read back in the dialog opens as a new untitled document equal to the program downloaded,
// the file it came from left as it was.
TEST(MainViewDownload, AChipReadBackOpensAsAnUntitledProgram) {
    const CTemporaryLogFolder log;
    QTemporaryDir folder;
    // Both dialogs below work on this one chip file, so the second reads what the first wrote.
    qputenv("TESSARA_BRIDGE", "sim:" + folder.filePath("chip.bin").toUtf8());
    CDocSession session;
    CMainView view(session);
    view.show();
    const std::filesystem::path source =
        std::filesystem::path(TESSARA_SOURCE_DIR) / "examples" / "twill8.heb";
    ASSERT_TRUE(view.OpenDocument(source));
    // Taken before the download as the reference, because the read later replaces the open
    // document.
    std::vector<std::uint8_t> downloaded;
    session.GetDoc()->WriteImage(downloaded);

    const auto inDialog = [&view](std::function<void(CDlgDownload&)> step) {
        QTimer::singleShot(0, &view, [step] {
            auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            step(*dialog);
        });
        QTest::mouseClick(&view.GetButton(CMainView::kDownload), Qt::LeftButton);
    };
    // qWaitFor keeps handling events, so the transfer can go on and report its end; after 20
    // seconds it gives up and returns false.
    const auto waitForEnd = [](CDlgDownload& dialog) {
        return QTest::qWaitFor([&dialog] { return !dialog.IsDownloading(); }, 20000);
    };
    inDialog([&](CDlgDownload& dialog) {
        dialog.GetLoomField().setText(QStringLiteral("12"));
        QTest::mouseClick(&dialog.GetStartButton(), Qt::LeftButton);
        EXPECT_TRUE(waitForEnd(dialog));
        dialog.reject();
    });
    // There is no reject here: a read that ends whole closes the dialog itself.
    inDialog([&](CDlgDownload& dialog) {
        EXPECT_EQ(dialog.GetLoomField().text(), QStringLiteral("12")); // kept for the run
        dialog.GetReadAction().trigger();
        EXPECT_TRUE(waitForEnd(dialog));
    });

    // Asked for again, since the read has put a new document in place of the one opened from the
    // file.
    CWeaveDoc* doc = session.GetDoc();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->GetPathName().empty());
    std::vector<std::uint8_t> read;
    doc->WriteImage(read);
    EXPECT_EQ(read, downloaded);
    const std::vector<SDownloadRecord> records = log.Records();
    ASSERT_EQ(records.size(), 2u);
    // The records stand in the order of the work, the download at 0 and the read at 1.
    EXPECT_EQ(records[1].operation, kLogRead);
    EXPECT_EQ(records[1].loom, "12");
    qunsetenv("TESSARA_BRIDGE");
}

// Yes to the check's question downloads anyway: the dialog opens with the program's image.
TEST(MainViewDownload, YesToTheChecksQuestionOpensTheDialog) {
    qputenv("TESSARA_BRIDGE", "sim");
    CDocSession session;
    CMainView view(session);
    view.resize(1024, 700);
    view.show();
    auto prompt = std::make_unique<CScriptedPrompt>();
    // Moving the pointer into the view leaves the prompt at its address, so this reference still
    // reaches it. LiftShaftOne is left out on purpose: without a lift the check asks its question.
    CScriptedPrompt& answers = *prompt;
    answers.m_yesNoAnswers = {true};
    view.SetUserPrompt(std::move(prompt));
    bool opened = false;
    QTimer::singleShot(0, &view, [&opened] {
        if (auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget())) {
            opened = !dialog->GetImage().empty();
            dialog->reject();
        }
    });
    QTest::mouseClick(&view.GetButton(CMainView::kDownload), Qt::LeftButton);
    EXPECT_EQ(answers.m_yesNoQuestions.size(), 1u);
    EXPECT_TRUE(opened);
}

} // namespace
