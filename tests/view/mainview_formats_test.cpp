/*
 * Checks how the view deals with WIF and JSON files and with packing a repeating design. Importing
 * one of these files gives an untitled, modified document, so the source is never the target of a
 * plain Save, while Save As to these formats writes a copy and leaves the document's path and flag
 * alone. Opening a design that repeats also asks whether to pack it, and packing is one undoable
 * step. The prompt keeps separate queues: m_answers for unsaved changes, m_yesNoAnswers for the
 * packing question and m_paths for file dialogs.
 */
#include <QFile>
#include <QMimeData>

#include "doc/programformat.h"
#include "viewfixture.h"

namespace {

using B = CMainView;
using EAnswer = IUserPrompt::EAnswer;

// Three picks on four shafts. The lift plan has lines for picks 1 and 2 only, yet the third pick
// counts in the total because Threads says 3.
constexpr char kDraft[] = "[WIF]\r\nVersion=1.1\r\n[WEAVING]\r\nShafts=4\r\n[WEFT]\r\nThreads=3\r\n"
                          "[LIFTPLAN]\r\n1=1,3\r\n2=2,4\r\n";

class MainViewFormats : public MainViewTest {
protected:
    // The file is closed when the local QFile goes out of scope, so the text is on disk by the
    // time the caller gets the path.
    QString WriteText(const QString& name, const QByteArray& text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // A file that cannot be opened gives an empty array, so a comparison with the draft's text
    // fails for a missing file too.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MainViewFormats, TheFileDialogsOfferWifAndJsonAfterTheProgramFilters) {
    EXPECT_EQ(
        FileDialogFilters(),
        (QStringList{QStringLiteral("默认格式文件(*.heb)"), QStringLiteral("所有文件(*.*)"),
                     QStringLiteral("织物信息文件(*.wif)"), QStringLiteral("JSON 文件(*.json)")}));
}

TEST_F(MainViewFormats, AnOpenedDraftIsANewModifiedUntitledDocumentSavedUnderItsOwnName) {
    const QString draft = WriteText(QStringLiteral("shawl.wif"), kDraft);
    m_prompt->m_paths.push_back(draft);
    Click(B::kOpen);
    ASSERT_TRUE(m_prompt->m_errors.empty());
    EXPECT_EQ(Title(), QStringLiteral("Tessara 多臂纹版编辑器 - [未命名1*]"));
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("3"));
    // The line "2=2,4" lifts shafts 2 and 4 in pick 2. Picks and shafts count from 1 in the file
    // and from 0 here, so shaft 2 is m_data[1] of pick 1.
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPick(1).m_data[1], 1);
    EXPECT_EQ(List().count(), 1);

    // Undoing every edit leads back to the imported state, which was never saved.
    Click(B::kAppendLoopBody);
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_EQ(List().count(), 1);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Title(), QStringLiteral("Tessara 多臂纹版编辑器 - [未命名1*]"));

    // "保存" asks for a program file, proposing the draft's name, and leaves the draft alone.
    const QString program = m_dir.filePath(QStringLiteral("shawl.heb"));
    m_prompt->m_paths.push_back(program);
    Click(B::kSave);
    // The draft's folder and base name with the program's extension: shawl.wif is proposed as
    // shawl.heb, so accepting the proposal does not overwrite the draft.
    EXPECT_EQ(m_prompt->m_shownNames.back(), program);
    EXPECT_EQ(Contents(draft), QByteArray(kDraft));
    EXPECT_EQ(Doc()->GetPathName(), PathFromQString(program));
    EXPECT_FALSE(Doc()->IsModified());
    CWeaveDoc saved;
    ASSERT_TRUE(saved.LoadFile(PathFromQString(program)));
    EXPECT_EQ(saved.m_loopBodies, Doc()->m_loopBodies);
}

TEST_F(MainViewFormats, ADroppedJsonOpensAndABadDraftSaysWhy) {
    // One pick woven 4 times gives a total of 4. The draft dropped together with it has 3, so the
    // total tells which of the two was opened.
    const QString json = WriteText(QStringLiteral("b.json"), R"({"loopBodies": [{"loopCount": 4,
        "picks": [{"channels": "0000000000000000000000000000000000000001", "values": [0,0,0]}]}]})");
    WriteText(QStringLiteral("c.wif"), kDraft);
    QMimeData mime;
    // The draft comes first in the list, so opening b.json cannot be the result of simply taking
    // the first file.
    mime.setUrls(
        {QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("c.wif"))), QUrl::fromLocalFile(json)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Delivered as the system's drop would deliver it (see DroppedFilesOpenTheSmallestPath).
    static_cast<QObject*>(m_view)->event(&drop);
    QCoreApplication::sendPostedEvents(); // the file opens once the drop has ended
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("4")) << "b.json sorts first";
    EXPECT_TRUE(Doc()->IsUntitled() && Doc()->IsModified());

    const QString bad = WriteText(QStringLiteral("wide.wif"), "[LIFTPLAN]\n1=1,30\n");
    // The document from the drop is unsaved, so each further open asks first. No lets the attempt
    // go on, and its failure brings that document back.
    m_prompt->m_answers.push_back(EAnswer::No);
    EXPECT_FALSE(m_view->OpenDocument(bad));
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("文件读取错误"));
    EXPECT_EQ(m_prompt->m_errors[0].text,
              QStringLiteral("文件格式不合法！\n\n设计使用了 30 片综框，多臂机只有 24 片"));
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("4")) << "the previous document is back";

    // A number beyond a double's range is invalid JSON, not the end of the editor.
    const QString huge = WriteText(QStringLiteral("huge.json"), R"({"loopBodies":[],"x":1e309})");
    m_prompt->m_answers.push_back(EAnswer::No);
    EXPECT_FALSE(m_view->OpenDocument(huge));
    ASSERT_EQ(m_prompt->m_errors.size(), 2u);
    // Counted from 1, byte 26 is the last digit of 1e309, where the number that does not fit ends.
    // The errors add up over the test, so this one has index 1.
    EXPECT_EQ(m_prompt->m_errors[1].text,
              QStringLiteral("文件格式不合法！\n\n不是合法的 JSON（在第 26 字节）"));
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("4"));
}

TEST_F(MainViewFormats, SaveAsWifOrJsonWritesACopyAndKeepsPathAndFlag) {
    const QString path = WriteProgram(QStringLiteral("program.heb"), 5, 3);
    ASSERT_TRUE(m_view->OpenDocument(path));
    // Changed after loading and not saved, so an export made from the file on disk instead of the
    // open document would fail the comparison below.
    Doc()->GetLoopBody(0).GetPick(2).m_data[7] = 1;
    Doc()->SetModified(true);
    m_view->UpdateTitleAndTotal();
    const QString title = Title();

    // The second name has its extension in capitals: the format must be recognised whatever the
    // case.
    for (const char* name : {"copy.wif", "copy.JSON"}) {
        const QString copy = m_dir.filePath(QString::fromLatin1(name));
        m_prompt->m_paths.push_back(copy);
        Click(B::kSaveAs);
        EXPECT_TRUE(m_prompt->m_errors.empty());
        EXPECT_EQ(Title(), title) << name;
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Doc()->GetPathName(), PathFromQString(path));

        CWeaveDoc exported;
        std::string error;
        ASSERT_TRUE(LoadProgramFile(PathFromQString(copy), exported, error)) << error;
        EXPECT_EQ(exported.m_loopBodies, Doc()->m_loopBodies) << name;
    }
}

// A 2/2 twill of 96 picks as a design program writes it: one run of picks.
QByteArray TwillDraft() {
    QByteArray wif = "[WEAVING]\r\nShafts=4\r\n[WEFT]\r\nThreads=96\r\n[LIFTPLAN]\r\n";
    // Pick p lifts shafts p % 4 + 1 and (p + 1) % 4 + 1, that is 1,2 then 2,3 then 3,4 then 4,1,
    // and then starts over. The 96 picks are therefore 24 repeats of 4.
    for (int p = 0; p < 96; ++p)
        wif += QByteArray::number(p + 1) + "=" + QByteArray::number(p % 4 + 1) + "," +
               QByteArray::number((p + 1) % 4 + 1) + "\r\n";
    return wif;
}

TEST_F(MainViewFormats, OpeningARepeatingDesignOffersToPackItAsAStepThatUndoTakesBack) {
    const QString draft = WriteText(QStringLiteral("twill.wif"), TwillDraft());
    m_prompt->m_yesNoAnswers.push_back(false);
    ASSERT_TRUE(m_view->OpenDocument(draft));
    ASSERT_EQ(m_prompt->m_yesNoQuestions.size(), 1u);
    EXPECT_EQ(m_prompt->m_yesNoQuestions[0].caption, QStringLiteral("压缩提示"));
    EXPECT_EQ(m_prompt->m_yesNoQuestions[0].text,
              QStringLiteral("该设计可压缩为 1 个循环体（4 纬），是否压缩？"));
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 96) << "No leaves the design as it is";
    // The import itself is no step, so after No there is nothing to undo.
    EXPECT_FALSE(m_view->GetHistory().CanUndo());

    m_prompt->m_yesNoAnswers.push_back(true);
    m_prompt->m_answers.push_back(EAnswer::No); // the unsaved design goes
    ASSERT_TRUE(m_view->OpenDocument(draft));
    ASSERT_EQ(Doc()->GetLoopBodyCount(), 1);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 4);
    EXPECT_EQ(Doc()->GetLoopBody(0).m_nLoopCount, 24);
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("96"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Title(), QStringLiteral("Tessara 多臂纹版编辑器 - [未命名1*]"));
    // The import and the packing are separate states: one undo gives back the 96 picks of the
    // design, still open and still unsaved.
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 96);
    EXPECT_TRUE(Doc()->IsModified()) << "the imported design was never saved";
    ASSERT_TRUE(m_view->OnRedo());
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 4);

    // Neither a program file nor a design that does not repeat is offered.
    m_prompt->m_answers.push_back(EAnswer::No);
    // One queued No is enough for both opens: it gives up the packed design, and the program file
    // opened here is unmodified, so the draft after it replaces it without a question.
    ASSERT_TRUE(m_view->OpenDocument(WriteProgram(QStringLiteral("p.heb"), 30)));
    ASSERT_TRUE(m_view->OpenDocument(WriteText(QStringLiteral("c.wif"), kDraft)));
    EXPECT_EQ(m_prompt->m_yesNoQuestions.size(), 2u);
}

TEST_F(MainViewFormats, CtrlShiftKPacksTheProgramAsOneUndoableStep) {
    // Two bodies of six picks whose pattern repeats every three picks, and an empty one. Packing
    // has to work across the body boundary: 12 picks become 3 woven 4 times, and the empty body
    // disappears.
    MakeLoopBodies({6, 6, 0});
    for (int b = 0; b < 2; ++b) {
        Doc()->GetLoopBody(b).m_nLoopCount = 1;
        for (int p = 0; p < 6; ++p)
            Doc()->GetLoopBody(b).GetPick(p).m_data[static_cast<std::size_t>(p % 3)] = 1;
    }
    const std::vector<CLoopBody> before = Doc()->m_loopBodies;
    // Qt delivers shortcuts only within the active window, so the window is activated and the
    // panel focused before the key is sent.
    QApplication::setActiveWindow(m_window.get());
    Panel().setFocus();
    QTest::keyClick(&Panel(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Doc()->GetLoopBodyCount(), 1);
    EXPECT_EQ(Doc()->GetLoopBody(0).GetPickCount(), 3);
    EXPECT_EQ(Doc()->GetLoopBody(0).m_nLoopCount, 4);
    EXPECT_EQ(List().count(), 1);
    EXPECT_EQ(m_view->GetTotalText(), QStringLiteral("12"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(m_view->GetHistory().GetStepCount(), 1);

    EXPECT_FALSE(m_view->OnPack()) << "packed already: no further step";
    EXPECT_EQ(m_view->GetHistory().GetStepCount(), 1);
    ASSERT_TRUE(m_view->OnUndo());
    EXPECT_EQ(Doc()->m_loopBodies, before);
    EXPECT_EQ(List().count(), 3);
    // The program was unmodified before packing, so undoing that step clears the flag, unlike
    // undoing back to an import.
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(m_view->GetPackAction().shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
}

TEST_F(MainViewFormats, SaveAsWifNamesThePicksThatLoseWeftSelectorChannels) {
    MakeLoopBodies({2});
    Doc()->GetLoopBody(0).GetPick(1).m_data[33] = 1; // channels 34 and 36
    Doc()->GetLoopBody(0).GetPick(1).m_data[35] = 1;
    // The JSON copy goes first and must add no warning, so the single warning checked later
    // belongs to the WIF copy.
    m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("copy.json")));
    Click(B::kSaveAs);
    EXPECT_TRUE(m_prompt->m_warnings.empty()) << "JSON keeps every channel";
    m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("copy.wif")));
    Click(B::kSaveAs);
    ASSERT_EQ(m_prompt->m_warnings.size(), 1u);
    EXPECT_EQ(m_prompt->m_warnings[0].caption, QStringLiteral("另存提示"));
    EXPECT_TRUE(m_prompt->m_warnings[0].text.startsWith(
        QStringLiteral("WIF 文件每纬只能有一种纬纱颜色：下列纬选择了多个选纬通道，")))
        << m_prompt->m_warnings[0].text.toStdString();
    // A WIF pick has room for one weft colour: of channels 34 and 36 the first is kept and 36 is
    // named as lost. The pick at index 1 is shown as number 2.
    EXPECT_TRUE(m_prompt->m_warnings[0].text.endsWith(QStringLiteral("：\n第 2 纬丢掉 36")))
        << m_prompt->m_warnings[0].text.toStdString();
    // The warning does not stop the export; the file is written all the same.
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("copy.wif"))));
}

// An export is no save to the current file: the message says it could not be exported.
TEST_F(MainViewFormats, AProgramTooLongForWifIsNotExported) {
    // Only the repeat count grows while the stored picks stay few, so it is the woven length that
    // is too much for the format.
    Doc()->GetLoopBody(0).m_nLoopCount = 60000;
    m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("long.wif")));
    Click(B::kSaveAs);
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("保存文件错误"));
    EXPECT_TRUE(m_prompt->m_errors[0].text.startsWith(QStringLiteral("无法导出该程序！\n\n")))
        << m_prompt->m_errors[0].text.toStdString();
    // A refused export leaves no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("long.wif"))));
}

// A write that fails for an export speaks of the export, not of the current file.
TEST_F(MainViewFormats, AFailedExportWriteSaysTheProgramWasNotExported) {
    // The folder does not exist, so here it is the writing that fails and not the conversion. The
    // message then stands alone, without a reason below it.
    m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("missing/copy.wif")));
    Click(B::kSaveAs);
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].text, QStringLiteral("无法导出该程序！"));
}

} // namespace
