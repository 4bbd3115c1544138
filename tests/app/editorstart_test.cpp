// The start of a run as main makes it: the frame, the path on the command line, the settings at
// exit.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

#include "app/commandline.h"
#include "app/editorstart.h"
#include "app/mainfrm.h"
#include "doc/recovery.h"
#include "doc/weavedoc.h"
#include "frametest.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/userprompt.h"
#include "view/viewfixture.h"

namespace {

// On Windows, Start takes the path from the raw command line of the process itself, which is the
// test program's own: there windows_test.cpp checks how that line is read, and the zip's end-to-end
// run under Wine starts the editor with a path.
#ifndef _WIN32

struct SRun {
    QString title;
    QString total;
};

// Starts the editor with `arguments` after the program name, reads title and total, then closes
// the frame as the user would.
SRun RunEditor(QStringList arguments) {
    arguments.prepend(QStringLiteral("tessara"));
    std::vector<QByteArray> bytes;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    CMainFrame frame;
    frame.Start(ReadEditorCommandLine(static_cast<int>(argv.size()), argv.data()).path);
    SRun run{frame.windowTitle(), frame.GetView().GetTotalText()};
    EXPECT_TRUE(frame.close());
    return run;
}

TEST_F(FrameTest, StartOpensTheFileOnItsCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(12);
    body.m_nLoopCount = 30;
    doc.AppendLoopBody(body);
    doc.AppendLoopBody(CLoopBody{});
    doc.GetLoopBody(1).SetPickCount(5);
    // A blank in the name: the arguments are joined back into one path.
    const QString path = dir.filePath(QStringLiteral("twill program.heb"));
    ASSERT_TRUE(doc.SaveFile(PathFromQString(path)));

    const SRun run =
        RunEditor({dir.filePath(QStringLiteral("twill")), QStringLiteral("program.heb")});
    EXPECT_EQ(run.title,
              QStringLiteral("Tessara 多臂纹版编辑器 - [") + QDir::toNativeSeparators(path) + u']');
    EXPECT_EQ(run.total, QStringLiteral("365"));
    EXPECT_TRUE(Stored().contains(QStringLiteral("nInitWeiCount")))
        << "the settings were saved at exit";
}

TEST_F(FrameTest, StartOpensTheExampleProgram) {
    const QString path = QStringLiteral(TESSARA_SOURCE_DIR "/examples/twill8.heb");
    const SRun run = RunEditor({path});
    EXPECT_EQ(run.title,
              QStringLiteral("Tessara 多臂纹版编辑器 - [") + QDir::toNativeSeparators(path) + u']');
    EXPECT_EQ(run.total, QStringLiteral("709"));
}

TEST_F(FrameTest, StartsUntitledWithoutArguments) {
    const SRun run = RunEditor({});
    EXPECT_EQ(run.title, QStringLiteral("Tessara 多臂纹版编辑器 - [未命名1]"));
    EXPECT_EQ(run.total, QStringLiteral("20"));
}

// The error about a command-line file comes once the frame is on the screen, so its box is
// centred over the placed frame.
class CErrorWitness : public IUserPrompt {
public:
    void ShowError(QWidget* owner, const QString&, const QString&) override {
        ++m_nErrors;
        const QWindow* window = owner ? owner->window()->windowHandle() : nullptr;
        m_bOwnerExposed = window && window->isExposed();
    }
    void ShowWarning(QWidget*, const QString&, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    EAnswer AskSaveChanges(QWidget*) override { return EAnswer::No; }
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

    int m_nErrors = 0;
    bool m_bOwnerExposed = false;
};

TEST_F(FrameTest, ACommandLineFileThatFailsIsReportedOverTheShownFrame) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CMainFrame frame;
    auto witness = std::make_unique<CErrorWitness>();
    CErrorWitness& seen = *witness;
    frame.GetView().SetUserPrompt(std::move(witness));
    frame.Start(PathFromQString(dir.filePath(QStringLiteral("missing.heb"))));
    EXPECT_EQ(seen.m_nErrors, 1);
    EXPECT_TRUE(seen.m_bOwnerExposed);
    EXPECT_TRUE(frame.windowTitle().endsWith(QStringLiteral(" - [未命名1]")));
    EXPECT_TRUE(frame.close());
}

TEST(EditorVersion, OnlyTheWholeCommandLineAsksForIt) {
    const auto asks = [](std::vector<const char*> args) {
        args.insert(args.begin(), "tessara");
        return AsksForVersion(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    };
    EXPECT_TRUE(asks({"--version"}));
    EXPECT_FALSE(asks({"--version", "x.heb"})) << "a path with a blank";
    EXPECT_FALSE(asks({"twill.heb"}));
    EXPECT_FALSE(asks({}));
}

#endif

// Changes an editor that was killed left come back before the file on the command line, which
// opens only when they are not wanted; a normal end leaves no copy behind.
TEST_F(FrameTest, ALeftCopyIsOfferedBeforeTheCommandLineFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.heb"));
    CWeaveDoc program;
    program.AppendLoopBody(CLoopBody{});
    program.GetLoopBody(0).SetPickCount(4);
    ASSERT_TRUE(program.SaveFile(PathFromQString(file)));
    const QString left = dir.filePath(QStringLiteral("left.heb"));
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restored" : "not restored");
        {
            CWeaveDoc edited;
            edited.AppendLoopBody(CLoopBody{});
            edited.GetLoopBody(0).SetPickCount(9);
            edited.SetPathName(PathFromQString(left));
            const auto killed = CRecoveryCopy::Claim(RecoveryFolder());
            ASSERT_NE(killed, nullptr);
            ASSERT_FALSE(killed->Write(edited, edited.GetPathName(), "2027-01-05T03:04:05Z"));
        }
        {
            CMainFrame frame;
            auto prompt = std::make_unique<CScriptedPrompt>();
            CScriptedPrompt& answers = *prompt;
            answers.m_yesNoAnswers.push_back(restore);
            answers.m_answers.push_back(IUserPrompt::EAnswer::No); // at the end
            frame.GetView().SetUserPrompt(std::move(prompt));
            frame.Start(PathFromQString(file));
            EXPECT_EQ(answers.m_yesNoQuestions.size(), 1u);
            const QString shown = restore ? left + u'*' : file;
            EXPECT_EQ(frame.windowTitle(), QStringLiteral("Tessara 多臂纹版编辑器 - [") +
                                               QDir::toNativeSeparators(shown) + u']');
            EXPECT_EQ(frame.GetView().GetTotalText(),
                      restore ? QStringLiteral("9") : QStringLiteral("4"));
            EXPECT_TRUE(frame.close());
        }
        EXPECT_TRUE(FindLeftCopies(RecoveryFolder()).empty());
        EXPECT_TRUE(QDir(QString::fromStdString(RecoveryFolder().string()))
                        .entryList({QStringLiteral("*.heb"), QStringLiteral("*.json")})
                        .isEmpty());
    }
}

TEST(EditorVersion, PrintsTheVersionAndTheLicence) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(PrintEditorVersion(), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("tessara (Tessara) " TESSARA_VERSION "\n", 0), 0u) << out;
    EXPECT_NE(out.find("GNU 通用公共许可证第 3 版"), std::string::npos) << out;
}

} // namespace
