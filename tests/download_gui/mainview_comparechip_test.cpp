// Comparing the open program with the chip: read through the editor's bridge, which lives as long
// as the process (so each case runs in one of its own), without writing.
#include <QFile>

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
    void Compare() { m_view->GetActions().Get(CActionRegistry::kCompareChip).trigger(); }
    bool Marked(int body, int pick) const {
        return m_view->IsComparedPick(Doc()->GetLoopBody(body).GetPick(pick));
    }
};

TEST_F(MainViewCompareChipTest, AChipWithoutAProgramSaysWhy) {
    Compare();
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_TRUE(m_prompt->m_errors[0].text.startsWith(QStringLiteral("无法读取芯片：")))
        << m_prompt->m_errors[0].text.toStdString();
    EXPECT_TRUE(m_prompt->m_warnings.empty());
}

TEST_F(MainViewCompareChipTest, TheChipIsComparedWithTheOpenProgramWithoutWriting) {
    std::vector<std::uint8_t> image;
    Doc()->WriteImage(image);
    image.resize(65536, 0xFF); // a 24C512, the type the download dialog offers first
    QFile chip(ChipFile());
    ASSERT_TRUE(chip.open(QIODevice::WriteOnly));
    chip.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    chip.close();

    Compare();
    ASSERT_EQ(m_prompt->m_warnings.size(), 1u);
    EXPECT_EQ(m_prompt->m_warnings[0].text, QStringLiteral("当前程序与芯片织出的纬完全相同。"));
    EXPECT_FALSE(Marked(0, 1));

    Doc()->GetLoopBody(0).GetPick(1).m_data[0] = 1;
    Compare();
    ASSERT_EQ(m_prompt->m_warnings.size(), 2u);
    EXPECT_TRUE(Marked(0, 1));
    EXPECT_FALSE(Marked(0, 0));
    ASSERT_TRUE(chip.open(QIODevice::ReadOnly));
    EXPECT_EQ(chip.readAll(), QByteArray(reinterpret_cast<const char*>(image.data()), 65536));
}

} // namespace
