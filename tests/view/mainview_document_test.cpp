/*
 * Drives New, Open, Save, Save As and Close through the view, mostly by button clicks, and checks
 * the title, the total, the enabled buttons and the files on disk. The prompt is scripted: a test
 * queues answers in m_answers and dialog results in m_paths, acts, then reads back the questions,
 * errors, warnings and proposed names that the prompt recorded. Several tests change the document
 * directly, without telling the view. They must then refresh the title and the command states
 * themselves before they rely on the star or on an enabled Save button.
 */
#include <QDir>
#include <QFile>
#include <filesystem>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "doc/safefile.h"
#include "savefaults.h"
#include "unprivileged.h"

#include "viewfixture.h"

namespace {

using B = CMainView;
using EAnswer = IUserPrompt::EAnswer;

const QString kProduct = QStringLiteral("Tessara 多臂纹版编辑器");

// A path is shown with the system's separators, however it was given.
QString TitleFor(const QString& name) {
    // The star of a modified document stands inside the brackets, so callers append it to the
    // name: "x.heb*" gives " - [x.heb*]".
    return kProduct + QStringLiteral(" - [") + QDir::toNativeSeparators(name) + QStringLiteral("]");
}

// Changes the document without going through the view, so the title and the buttons keep their old
// state until the test refreshes them. The value 1 in the first pick is what the save tests look
// for when they read the file back.
void Edit() {
    Doc()->GetLoopBody(0).GetPick(0).m_data[0] = 1;
    Doc()->SetModified(true);
}

TEST_F(MainViewTest, StartsWithUntitledDocumentFromThePresets) {
    // Three repeats of seven picks: the total below is 3 * 7 = 21 woven picks.
    Start(3, 7);
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名1")));
    ASSERT_EQ(Doc()->GetLoopBodyCount(), 1);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 7);
    EXPECT_EQ(Doc()->GetLoopBody(0).m_nLoopCount, 3);
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("21"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(Enabled(B::kSave)) << "untitled";
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MainViewTest, ThreeNewWithoutEditsAskNothing) {
    // The fixture already holds number 1, and each New takes the next number even if the document
    // before it was never touched: 2, 3, then 4.
    for (int i = 0; i < 3; ++i)
        Click(B::kNew);
    EXPECT_EQ(m_prompt->m_nQuestions, 0);
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名4")));
}

TEST_F(MainViewTest, NewCancelledInTheQuestionKeepsTheEdit) {
    Edit();
    // Kept as a pointer on purpose: the same document object has to survive the cancelled command,
    // not an equal copy of it.
    const CWeaveDoc* before = Doc();
    m_prompt->m_answers.push_back(EAnswer::Cancel);
    Click(B::kNew);
    EXPECT_EQ(m_prompt->m_nQuestions, 1);
    EXPECT_EQ(Doc(), before);
    EXPECT_TRUE(Doc()->IsModified());
    // Still 1: a cancelled New uses up no number.
    EXPECT_EQ(m_session->GetUntitledCount(), 1);
}

TEST_F(MainViewTest, NewWithYesAndCancelledSaveDialogIsCancelled) {
    Edit();
    // Puts the star into the title before the command runs, so the last check compares with a
    // title that was already right and must not have changed.
    m_view->UpdateTitleAndTotal();
    m_prompt->m_answers.push_back(EAnswer::Yes);
    // A null path stands for a file dialog that was dismissed.
    m_prompt->m_paths.push_back(std::nullopt);
    Click(B::kNew);
    EXPECT_EQ(m_prompt->m_shownNames.size(), 1u) << "the save dialog opened";
    EXPECT_EQ(m_session->GetUntitledCount(), 1);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名1*")));
}

TEST_F(MainViewTest, NewWithYesSavesFirst) {
    Edit();
    const QString path = m_dir.filePath(QStringLiteral("first.heb"));
    // The document is untitled, so Yes leads on to the save dialog, which takes the queued path.
    // Only after that save does New replace the document.
    m_prompt->m_answers.push_back(EAnswer::Yes);
    m_prompt->m_paths.push_back(path);
    Click(B::kNew);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名2")));
    CWeaveDoc saved;
    ASSERT_TRUE(saved.LoadFile(PathFromQString(path)));
    EXPECT_EQ(saved.GetLoopBody(0).GetPick(0).m_data[0], 1);
}

TEST_F(MainViewTest, NumberBeingTypedCountsAsAnEditBeforeTheDocumentIsDropped) {
    // Leaves 99 in the cell's editor without confirming it. The arguments are the index into
    // m_data and the pick. New has to take the number over before it looks at the modified flag;
    // otherwise the document would count as unchanged and be dropped without a question.
    TypeIntoValueCell(40, 2, QStringLiteral("99"));
    m_prompt->m_answers.push_back(EAnswer::Cancel);
    Click(B::kNew);
    EXPECT_EQ(m_prompt->m_nQuestions, 1);
    EXPECT_EQ(m_session->GetUntitledCount(), 1);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPick(2).m_data[40], 99);
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名1*")));

    // Closing the main window asks the same way.
    Doc()->SetModified(false);
    // The flag was just cleared, so only this typed number can bring up the second question.
    // m_nQuestions keeps counting from the first half of the test, hence 2.
    TypeIntoValueCell(41, 3, QStringLiteral("7"));
    m_prompt->m_answers.push_back(EAnswer::Cancel);
    EXPECT_FALSE(m_view->QueryCloseDocument());
    EXPECT_EQ(m_prompt->m_nQuestions, 2);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPick(3).m_data[41], 7);
}

// Whatever the file is, the editor says it cannot read it and keeps the document it had.
TEST_F(MainViewTest, UnreadableFileOverModifiedDocumentLeavesItAsItWas) {
    Edit();
    m_view->UpdateTitleAndTotal();
    const QString title = Title();
    // A copy by value, since every failed open below is compared with the state from before the
    // first one.
    const CLoopBody body = Doc()->GetLoopBody(0);
    const QString path = m_dir.filePath(QStringLiteral("damaged.heb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program at all, but long enough to be read as one");
    file.close();
    // Each path fails in its own way: text that is no program, and a folder instead of a file.
    std::vector<std::filesystem::path> paths = {PathFromQString(path),
                                                PathFromQString(m_dir.path())};
#ifndef Q_OS_WIN
    // This device never reaches an end, and opening a pipe without a writer normally blocks. Both
    // have to be refused without reading to the end or waiting, or this test would hang.
    paths.push_back("/dev/zero");
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.heb"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    paths.push_back(PathFromQString(fifo));
#endif

    for (const std::filesystem::path& unreadable : paths) {
        SCOPED_TRACE(unreadable.string());
        // The prompt collects over the whole test, so the counters are reset to let each path be
        // checked for exactly one question and one error.
        m_prompt->m_nQuestions = 0;
        m_prompt->m_errors.clear();
        // No gives up the changes for the new file. As that file cannot be read, the edited
        // document must still be there, with its flag, its star and its single list entry.
        m_prompt->m_answers.push_back(EAnswer::No);
        EXPECT_FALSE(m_view->OpenDocument(unreadable));
        EXPECT_EQ(m_prompt->m_nQuestions, 1) << "the question comes first";
        ASSERT_EQ(m_prompt->m_errors.size(), 1u);
        EXPECT_EQ(m_prompt->m_errors[0].text, QStringLiteral("文件格式不合法！"));
        EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("文件读取错误"));
        ASSERT_TRUE(Doc());
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Doc()->IsUntitled());
        EXPECT_EQ(Doc()->GetLoopBody(0), body);
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(List().count(), 1);
    }
}

TEST_F(MainViewTest, FailedOpenWithoutDocumentLeavesNone) {
    // The fixture's document is unmodified, so it closes without a question, and the failed open
    // has no document to go back to.
    Click(B::kClose);
    EXPECT_FALSE(m_view->OpenDocument(m_dir.filePath(QStringLiteral("missing.heb"))));
    EXPECT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_FALSE(Doc());
    EXPECT_EQ(Title(), kProduct);
    EXPECT_FALSE(Enabled(B::kSaveAs));
}

TEST_F(MainViewTest, OpenedFileIgnoresThePresets) {
    // Presets that match nothing in the file, whose total is 4 * 5 = 20, so a preset that leaks
    // into the opened document shows up at once.
    Start(9, 33);
    const QString path = WriteProgram(QStringLiteral("two.heb"), 4, 5);
    m_prompt->m_paths.push_back(path);
    Click(B::kOpen);
    EXPECT_EQ(Title(), TitleFor(path));
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("20"));
    EXPECT_EQ(m_session->GetUntitledCount(), 1);
    EXPECT_FALSE(Enabled(B::kSave)) << "titled and not modified";
    // The appended loop body does not take the presets 9 and 33 either: it has 20 picks woven
    // once. It also modifies the document, which is why New asks further down.
    Click(B::kAppendLoopBody);
    EXPECT_EQ(Doc()->GetLoopBody(1).GetPickCount(), 20);
    EXPECT_EQ(Doc()->GetLoopBody(1).m_nLoopCount, 1);
    // New uses the presets again.
    m_prompt->m_answers.push_back(EAnswer::No);
    Click(B::kNew);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 33);
    EXPECT_EQ(Doc()->GetLoopBody(0).m_nLoopCount, 9);
}

TEST_F(MainViewTest, FileDialogsRememberTheirOwnNames) {
    const QString a = WriteProgram(QStringLiteral("a.heb"), 1);
    const QString b = m_dir.filePath(QStringLiteral("b.heb"));
    const QString c = m_dir.filePath(QStringLiteral("c.heb"));
    // One entry for each dialog, in the order of the clicks: open a, save as b, two dismissed
    // dialogs, then the untitled document's save to c and a last dismissed one. The names shown
    // are therefore: none, a as the document's own name, a as the last opened file, b as the
    // document's own name, none, and c.
    m_prompt->m_paths = {a, b, std::nullopt, std::nullopt, c, std::nullopt};
    Click(B::kOpen);
    Click(B::kSaveAs);
    Click(B::kOpen);
    Click(B::kSaveAs);
    // The save dialog of an untitled document keeps a name of its own.
    Click(B::kNew);
    Click(B::kSave);
    Click(B::kNew);
    Click(B::kSave);
    // Save As proposes the document's own name, in its folder.
    EXPECT_EQ(m_prompt->m_shownNames,
              (std::vector<QString>{QString(), QDir::toNativeSeparators(a), a,
                                    QDir::toNativeSeparators(b), QString(), c}));
    // An untitled document's Save As shows the name chosen there last time.
    m_prompt->m_paths = {std::nullopt};
    // This shows b although c was chosen later: c came from the Save dialog, which remembers its
    // name apart from Save As.
    Click(B::kSaveAs);
    EXPECT_EQ(m_prompt->m_shownNames.back(), QDir::toNativeSeparators(b));
}

TEST_F(MainViewTest, SavingToReadOnlyFileKeepsTheStar) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    const QString path = WriteProgram(QStringLiteral("locked/program.heb"), 2);
    ASSERT_TRUE(m_view->OpenDocument(path));
    Edit();
    m_view->UpdateTitleAndTotal();
    // An opened file starts with Save disabled and Edit does not tell the view, so without this
    // refresh the button would still be disabled at the click.
    m_view->UpdateCommandStates();
    // Read-only flags do not stop a privileged user; a folder that became a plain file stops
    // everybody from writing there.
    ASSERT_TRUE(QDir(m_dir.filePath(QStringLiteral("locked"))).removeRecursively());
    // The program's path now leads through a plain file, so neither the program nor a temporary
    // file beside it can be created.
    QFile blocker(m_dir.filePath(QStringLiteral("locked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Click(B::kSave);
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].text, QStringLiteral("无法保存到当前文件中！"));
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("保存文件错误"));
    EXPECT_TRUE(Title().endsWith(QStringLiteral("*]")));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Enabled(B::kSave));
    // The path survives the failure, so the next Save tries the same file again.
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(path));
}

TEST_F(MainViewTest, ReadOnlyFlagRefusesTheSave) {
    const QString path = WriteProgram(QStringLiteral("readonly.heb"), 2);
    ASSERT_TRUE(m_view->OpenDocument(path));
    Edit();
    m_view->UpdateTitleAndTotal();
    m_view->UpdateCommandStates();
#ifdef _WIN32
    if (WritesReadOnlyFiles(PathFromQString(m_dir.filePath(QStringLiteral("probe.heb")))))
        GTEST_SKIP() << "this user writes read-only files (Wine as root)";
#endif
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // Root ignores permission bits, so the click has to run as a user whom the read-only flag
    // really stops.
    RunAsUnprivilegedUser({PathFromQString(m_dir.path()), PathFromQString(path)}, [&] {
        Click(B::kSave);
        EXPECT_EQ(m_prompt->m_errors.size(), 1u);
        EXPECT_TRUE(Title().endsWith(QStringLiteral("*]")));
    });
    // Takes the flag off again, since Windows refuses to delete a file that carries it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    CWeaveDoc onDisk;
    ASSERT_TRUE(onDisk.LoadFile(PathFromQString(path)));
    EXPECT_EQ(onDisk.GetLoopBody(0).GetPick(0).m_data[0], 0) << "the file is unchanged";
}

#ifndef Q_OS_WIN
// The save worked, so the notice that the file changed hands is a warning, and the title loses
// its star.
TEST_F(MainViewTest, SavingOverAnotherUsersFileWarnsWithoutSayingTheSaveFailed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give the file to another user";
    const QString path = WriteProgram(QStringLiteral("shared.heb"), 2);
    ASSERT_TRUE(m_view->OpenDocument(path));
    Edit();
    m_view->UpdateTitleAndTotal();
    m_view->UpdateCommandStates();
    const auto readWriteAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                              QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Everybody may write the file, so a user who does not own it is allowed to save. What gets
    // lost is the owner and the group, and the warning speaks of just that.
    ASSERT_TRUE(QFile::setPermissions(path, readWriteAll));
    ASSERT_EQ(chown(PathFromQString(path).c_str(), 1234, 1234), 0);
    RunAsUnprivilegedUser({PathFromQString(m_dir.path())}, [&] {
        Click(B::kSave);
        EXPECT_TRUE(m_prompt->m_errors.empty());
        // An ASSERT here leaves only the lambda, and the check of the file on disk after it still
        // runs. It also guards the access to m_warnings[0].
        ASSERT_EQ(m_prompt->m_warnings.size(), 1u);
        EXPECT_EQ(m_prompt->m_warnings[0].text,
                  QStringLiteral(
                      "文件已经保存，但是无法保留它原来的所有者或用户组，现在它属于当前用户。"));
        EXPECT_EQ(m_prompt->m_warnings[0].caption, QStringLiteral("保存提示"));
        EXPECT_EQ(Title(), TitleFor(path));
        EXPECT_FALSE(Doc()->IsModified());
    });
    CWeaveDoc onDisk;
    ASSERT_TRUE(onDisk.LoadFile(PathFromQString(path)));
    EXPECT_EQ(onDisk.GetLoopBody(0).GetPick(0).m_data[0], 1) << "the edit is on disk";
}
#endif

// Only a write in place can damage the old file; then the message says so.
TEST_F(MainViewTest, AFailedWriteInPlaceSaysTheOldFileMayBeDamaged) {
    const QString path = WriteProgram(QStringLiteral("linked.heb"), 2);
    // A second name for the same file makes the save write in place: replacing the file by a
    // rename would leave second.heb with the old contents.
    std::filesystem::create_hard_link(
        PathFromQString(path), PathFromQString(m_dir.filePath(QStringLiteral("second.heb"))));
    ASSERT_TRUE(m_view->OpenDocument(path));
    Edit();
    m_view->UpdateTitleAndTotal();
    m_view->UpdateCommandStates();
    InjectSaveFailure(ESaveStep::InPlace);
    Click(B::kSave);
    // The injected failure stays set until it is cleared. Clearing it before the first ASSERT
    // keeps it from reaching a later test's save when this one ends early.
    InjectSaveFailure(std::nullopt);
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    // Part of the copy's name is not known beforehand, so it is found by pattern, and the name
    // found is then put into the expected message.
    const QStringList copies =
        QDir(m_dir.path()).entryList({QStringLiteral("linked.heb.*.bak")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << "a copy of the old contents is kept beside the file";
    EXPECT_EQ(m_prompt->m_errors[0].text,
              QStringLiteral("无法保存到当前文件中！原来的文件可能已经损坏，它原来的内容保存在“%1”"
                             "中。请用“另存”把程序保存到别的位置。")
                  .arg(QDir::toNativeSeparators(m_dir.filePath(copies[0]))));
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("保存文件错误"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Title().endsWith(QStringLiteral("*]")));
}

TEST_F(MainViewTest, SaveAsThenSaveWritesToTheNewPath) {
    Edit();
    const QString path = m_dir.filePath(QStringLiteral("new.heb"));
    m_prompt->m_paths.push_back(path);
    Click(B::kSaveAs);
    EXPECT_EQ(Title(), TitleFor(path));
    EXPECT_FALSE(Enabled(B::kSave));

    // The count to look for in the file: Save As wrote the program before this change, so reading
    // back 3 picks proves that the plain Save wrote to the new path.
    Doc()->GetLoopBody(0).SetPickCount(3);
    Doc()->SetModified(true);
    m_view->UpdateTitleAndTotal();
    m_view->UpdateCommandStates();
    EXPECT_EQ(Title(), TitleFor(path + u'*'));
    Click(B::kSave);
    EXPECT_TRUE(m_prompt->m_paths.empty());
    EXPECT_EQ(Title(), TitleFor(path));
    CWeaveDoc saved;
    ASSERT_TRUE(saved.LoadFile(PathFromQString(path)));
    EXPECT_EQ(saved.GetLoopBody(0).GetPickCount(), 3);
}

TEST_F(MainViewTest, SaveAsFailureKeepsPathAndFlag) {
    Edit();
    // The folders in this path do not exist and the save does not create them. The document must
    // not take over the path it failed to reach, so it stays untitled.
    m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("no/such/folder/x.heb")));
    Click(B::kSaveAs);
    EXPECT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_TRUE(Doc()->IsUntitled());
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(MainViewTest, AfterCloseOnlyNewOpenSettingAndHelpWork) {
    Click(B::kClose);
    EXPECT_FALSE(Doc());
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(Title(), kProduct);
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("0"));
    // Goes through every button value, so a button added later is expected to be disabled without
    // a document unless it is named in this condition.
    for (int b = 0; b < B::kButtonCount; ++b) {
        const bool expected = b == B::kNew || b == B::kOpen || b == B::kSetting || b == B::kHelp;
        EXPECT_EQ(Enabled(static_cast<B::EButton>(b)), expected) << b;
    }
    EXPECT_FALSE(m_view->GetModeGroup().isEnabled());
    Click(B::kNew);
    // Closing does not give number 1 back, so the next new document is number 2.
    EXPECT_EQ(Title(), TitleFor(QStringLiteral("未命名2")));
    EXPECT_EQ(Selected(), 0);
}

TEST_F(MainViewTest, CloseOfModifiedDocumentAsksFirst) {
    Edit();
    // One answer for each click on Close: Cancel keeps the document open, No lets it go with its
    // changes.
    m_prompt->m_answers = {EAnswer::Cancel, EAnswer::No};
    Click(B::kClose);
    EXPECT_TRUE(Doc());
    Click(B::kClose);
    EXPECT_FALSE(Doc());
    EXPECT_EQ(m_prompt->m_nQuestions, 2);
}

TEST_F(MainViewTest, TotalIsShownInFull) {
    // Two bodies of 60000 picks woven 60000 times make 2 * 3,600,000,000 = 7,200,000,000 picks.
    // That is beyond 32 bits, so the sum has to be formed in a wider type.
    Doc()->m_loopBodies.assign(2, CLoopBody{});
    for (CLoopBody& body : Doc()->m_loopBodies) {
        body.SetPickCount(60000);
        body.m_nLoopCount = 60000;
    }
    m_view->UpdateTitleAndTotal();
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("7200000000"));
}

} // namespace
