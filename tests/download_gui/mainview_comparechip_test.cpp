// Comparing the open program with the chip: the download dialog reads it through the editor's
// bridge, which lives as long as the process (so each case runs in one of its own), without
// writing; a read that ends whole closes the dialog and is compared.
#include <QFile>
#include <functional>

#include "logfolder.h"
#include "view/dlgdownload.h"
#include "view/viewfixture.h"

namespace {

class MainViewCompareChipTest : public MainViewTest {
protected:
    void SetUp() override {
        qputenv("TESSARA_BRIDGE", "sim:" + ChipFile().toUtf8());
        MainViewTest::SetUp();
        MakeLoopBodies({3, 4});
    }
    void TearDown() override {
        qunsetenv("TESSARA_BRIDGE");
        MainViewTest::TearDown();
    }
    QString ChipFile() const { return m_dir.filePath(QStringLiteral("chip.bin")); }
    // The open program's image on a 24C512, the type the download dialog offers first.
    QByteArray StoreProgram() {
        std::vector<std::uint8_t> image;
        Doc()->WriteImage(image);
        image.resize(65536, 0xFF);
        const QByteArray bytes(reinterpret_cast<const char*>(image.data()), 65536);
        QFile chip(ChipFile());
        EXPECT_TRUE(chip.open(QIODevice::WriteOnly));
        chip.write(bytes);
        return bytes;
    }
    QByteArray ChipContents() const {
        QFile chip(ChipFile());
        EXPECT_TRUE(chip.open(QIODevice::ReadOnly));
        return chip.readAll();
    }
    // Ctrl+Shift+E's command; `step` runs in the dialog it opens once the read it starts has
    // ended, unless that ended the dialog. Posted before the command, the look into the dialog
    // comes before the read's end, which the reader posts.
    void Compare(const std::function<void(CDlgDownload&)>& step = {}) {
        QMetaObject::invokeMethod(
            m_view,
            [step] {
                auto* dialog = qobject_cast<CDlgDownload*>(QApplication::activeModalWidget());
                ASSERT_TRUE(dialog);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("比较"));
                EXPECT_FALSE(dialog->GetStartButton().isEnabled()); // it writes nothing
                EXPECT_TRUE(dialog->IsDownloading());
                ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->IsDownloading(); }, 20000));
                if (step)
                    step(*dialog);
            },
            Qt::QueuedConnection);
        m_view->GetActions().Get(CActionRegistry::kCompareChip).trigger();
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    bool Marked(int body, int pick) const {
        return m_view->IsComparedPick(Doc()->GetLoopBody(body).GetPick(pick));
    }

    CTemporaryLogFolder m_log;
};

TEST_F(MainViewCompareChipTest, TheChipIsComparedWithTheOpenProgramWithoutWriting) {
    const QByteArray stored = StoreProgram();
    Compare();
    ASSERT_EQ(m_prompt->m_notes.size(), 1u);
    EXPECT_EQ(m_prompt->m_notes[0].text, QStringLiteral("当前程序与芯片织出的纬完全相同。"));
    EXPECT_FALSE(Marked(0, 1));

    Doc()->GetLoopBody(0).GetPick(1).m_data[0] = 1;
    Compare();
    ASSERT_EQ(m_prompt->m_notes.size(), 2u);
    EXPECT_TRUE(Marked(0, 1));
    EXPECT_FALSE(Marked(0, 0));
    EXPECT_TRUE(m_prompt->m_errors.empty());
    EXPECT_EQ(ChipContents(), stored);
    const std::vector<SDownloadRecord> records = m_log.Records();
    ASSERT_EQ(records.size(), 2u);
    for (const SDownloadRecord& record : records) {
        EXPECT_EQ(record.operation, kLogRead);
        EXPECT_TRUE(record.ok);
        EXPECT_EQ(record.chip, "24C512");
    }
}

// A read that fails keeps the dialog open with the reason; closed, it has compared nothing: the
// marks of the comparison before and the program stay as they were.
TEST_F(MainViewCompareChipTest, AFailedReadComparesNothing) {
    CWeaveDoc changed;
    changed.m_loopBodies = Doc()->m_loopBodies;
    changed.GetLoopBody(1).GetPick(2).m_data[3] = 1;
    const QString path = m_dir.filePath(QStringLiteral("changed.heb"));
    ASSERT_TRUE(changed.SaveFile(PathFromQString(path)));
    m_prompt->m_paths.push_back(path);
    m_view->GetActions().Get(CActionRegistry::kCompareFile).trigger();
    ASSERT_TRUE(Marked(1, 2));
    std::vector<std::uint8_t> before;
    Doc()->WriteImage(before);

    Compare([](CDlgDownload& dialog) { // an empty socket: the chip reads as erased
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.GetStatusLine().toolTip().contains(QStringLiteral("芯片里没有程序")))
            << dialog.GetStatusLine().toolTip().toStdString();
        // Read again from the dialog, it would compare as well.
        EXPECT_EQ(dialog.GetReadAction().text(), QStringLiteral("与芯片比较"));
        dialog.reject();
    });
    EXPECT_EQ(m_prompt->m_notes.size(), 1u);
    EXPECT_TRUE(m_prompt->m_errors.empty());
    EXPECT_TRUE(Marked(1, 2));
    EXPECT_FALSE(Marked(1, 1));
    std::vector<std::uint8_t> after;
    Doc()->WriteImage(after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
