/*
 * Runs the built editor as a process of its own and checks what it prints, so the arguments, the
 * opening of the file and the window are tested together. Each test makes a temporary folder,
 * passes its arguments through RunEditor and compares the two lines that come back, the window
 * title and then the total as text. The settings folder is handed over in the environment, which
 * is how a test keeps its runs apart from the user's configuration.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "doc/weavedoc.h"

namespace {

// Starts the real editor on a file and reads what it reports of its window: title, then total.
QStringList RunEditor(const QStringList& arguments, const QString& configHome) {
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform draws into memory, so no display is needed.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TESSARA_REPORT_STATE"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(TESSARA_EDITOR), arguments);
    // Waits up to 60 seconds for the editor to end by itself. These are EXPECTs because ASSERT
    // needs a function that returns void; the callers' check of the line count stops a test whose
    // run failed.
    EXPECT_TRUE(editor.waitForFinished(60000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    // Windows writes a line end as "\r\n".
    return QString::fromUtf8(editor.readAllStandardOutput())
        .remove(u'\r')
        .split(u'\n', Qt::SkipEmptyParts);
}

TEST(EditorBlackBox, OpensTheFileOnItsCommandLine) {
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
    ASSERT_TRUE(doc.SaveFile(path.toStdWString()));

    const QStringList lines =
        RunEditor({dir.filePath(QStringLiteral("twill")), QStringLiteral("program.heb")},
                  dir.filePath(QStringLiteral("config")));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("Tessara 多臂纹版编辑器 - [") + QDir::toNativeSeparators(path) + u']');
    // Each body counts its picks times its loop count: 12 * 30 + 5 * 1 = 365.
    EXPECT_EQ(lines[1], QStringLiteral("365"));
#ifndef _WIN32
    // On Windows the settings go to the registry (see windows_test.cpp).
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("config/Zembo.Ruel"))).exists())
        << "the settings were saved at exit";
#endif
}

TEST(EditorBlackBox, OpensTheExampleProgram) {
    QTemporaryDir dir;
    const QString path = QStringLiteral(TESSARA_SOURCE_DIR "/examples/twill8.heb");
    const QStringList lines = RunEditor({path}, dir.path());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("Tessara 多臂纹版编辑器 - [") + QDir::toNativeSeparators(path) + u']');
    EXPECT_EQ(lines[1], QStringLiteral("709"));
}

TEST(EditorBlackBox, StartsUntitledWithoutArguments) {
    QTemporaryDir dir;
    const QStringList lines = RunEditor({}, dir.path());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Tessara 多臂纹版编辑器 - [未命名1]"));
    // The new document has one body of 20 picks, woven once.
    EXPECT_EQ(lines[1], QStringLiteral("20"));
}

} // namespace
