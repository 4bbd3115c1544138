#include "view/dlgdownload.h"
#include "view/editorbridge.h"

#include <QAbstractItemView>
#include <QDir>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>

#include "doc/imagelayout.h"
#include "doc/programidentity.h"
#include "doc/weavedoc.h"
#include "download/backends/simbridge.h"
#include "logfolder.h"

namespace {

// The simulator behind a probe: counts opens and closes, and can hold the worker inside one
// chosen block until the test lets it go.
class CProbeBridge final : public IEepromBridge {
public:
    explicit CProbeBridge(SSimOptions options, SBridgeFaults faults = {}) {
        CReason error;
        std::unique_ptr<CSimBridge> sim;
        EXPECT_TRUE(CSimBridge::Create(std::move(options), sim, error))
            << error.Text(CoreLanguage());
        m_sim = sim.get();
        m_chip = std::make_unique<CFaultBridge>(std::move(sim), std::move(faults));
    }

    CSimBridge& Sim() { return *m_sim; }

    std::intptr_t OpenDevice(std::uint32_t index) override {
        ++m_nOpens;
        const std::intptr_t handle = m_sim->OpenDevice(index);
        m_bOpen = handle != kNoDevice;
        return handle;
    }
    void CloseDevice(std::uint32_t index) override {
        ++m_nCloses;
        m_bOpen = false;
        m_sim->CloseDevice(index);
    }
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override {
        m_sim->SetDeviceNotify(index, std::move(notify));
    }
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override {
        Gate(EDownloadPhase::Write, address);
        return m_chip->WriteEeprom(index, chipType, address, length, data);
    }
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override {
        Gate(EDownloadPhase::Verify, address);
        return m_chip->ReadEeprom(index, chipType, address, length, buffer);
    }
    bool ClaimDevice(std::uint32_t index) override { return m_sim->ClaimDevice(index); }
    void ReleaseDevice(std::uint32_t index) override { m_sim->ReleaseDevice(index); }

    // The next access of `phase` at `address` waits inside the bridge until Release().
    void HoldAt(EDownloadPhase phase, std::uint32_t address) { m_hold = {phase, address}; }
    // Blocks the test until the worker is held.
    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_bHeld; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        m_cv.notify_all();
    }

    CReason LastError() const override { return m_bOpen ? CReason() : CReason(m_reason); }

    bool m_bOpen = false;
    int m_nOpens = 0;
    int m_nCloses = 0;
    std::string m_reason; // what the bridge says while nothing is open

private:
    void Gate(EDownloadPhase phase, std::uint32_t address) {
        if (!m_hold || m_hold->first != phase || m_hold->second != address)
            return;
        std::unique_lock lock(m_mutex);
        m_bHeld = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_bReleased; });
    }

    CSimBridge* m_sim = nullptr;
    std::unique_ptr<CFaultBridge> m_chip; // the simulator under the test's faults
    std::optional<std::pair<EDownloadPhase, std::uint32_t>> m_hold;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bHeld = false;
    bool m_bReleased = false;
};

SSimOptions Options(bool present = true) {
    SSimOptions options;
    options.absent = !present;
    return options;
}

class DownloadDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // 400 picks make an image of a few blocks.
        CWeaveDoc doc;
        CLoopBody body;
        body.SetPickCount(400);
        for (int p = 0; p < 400; ++p)
            body.GetPick(p).m_data[static_cast<std::size_t>(p % 40)] = 1;
        doc.AppendLoopBody(body);
        doc.WriteImage(m_image);
        ASSERT_GT(m_image.size(), 3 * kDownloadBlockSize);
        m_owner.resize(800, 600);
        m_owner.show();
    }
    // The dialog writes m_image.
    std::unique_ptr<CDlgDownload> Open(CProbeBridge& bridge) {
        auto dialog = std::make_unique<CDlgDownload>(bridge, std::string(), m_image, &m_owner);
        dialog->show();
        return dialog;
    }

    static QRgb LampCentre(CDlgDownload& dialog) {
        const QImage image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.pixel(29, dialog.height() - 27);
    }
    static bool IsGreen(QRgb c) { return qGreen(c) > 2 * qRed(c) && qGreen(c) > 100; }
    static bool IsRed(QRgb c) { return qRed(c) > 2 * qGreen(c) && qRed(c) > 100; }

    // Enter and keypad Enter on the cancel button, the chip list and the dialog itself.
    static void PressEnterEverywhere(CDlgDownload& dialog) {
        QWidget* targets[] = {&dialog.GetCancelButton(), &dialog.GetChipList(), &dialog};
        for (QWidget* target : targets) {
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        }
    }

    static bool WaitForEnd(CDlgDownload& dialog) {
        return QTest::qWaitFor([&dialog] { return !dialog.IsDownloading(); }, 20000);
    }

    CTemporaryLogFolder m_log;
    std::vector<std::uint8_t> m_image;
    QWidget m_owner;
};

TEST_F(DownloadDialogTest, OpensWithoutBridge) {
    CProbeBridge bridge(Options(false));
    auto dialog = Open(bridge);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("下载"));
    EXPECT_EQ(dialog->frameGeometry().size(), QSize(420, 220));
    EXPECT_EQ(dialog->frameGeometry().center(), m_owner.frameGeometry().center());
    EXPECT_FALSE(dialog->IsConnected());
    EXPECT_EQ(dialog->GetDeviceText().text(), QStringLiteral("设备没有连接"));
    EXPECT_TRUE(IsRed(LampCentre(*dialog)));
    EXPECT_EQ(dialog->GetStartButton().text(), QStringLiteral("下载"));
    EXPECT_FALSE(dialog->GetStartButton().isEnabled());
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    EXPECT_TRUE(dialog->GetCancelButton().isEnabled());
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("请点击“下载”开始"));
    EXPECT_EQ(dialog->GetLengthField().text(), QString::number(m_image.size()));
    EXPECT_TRUE(dialog->GetLengthField().isReadOnly());
    EXPECT_EQ(dialog->GetImage(), m_image);

    QComboBox& chips = dialog->GetChipList();
    ASSERT_EQ(chips.count(), 13);
    EXPECT_EQ(chips.itemText(0), QStringLiteral("24C01"));
    EXPECT_EQ(chips.itemText(12), QStringLiteral("24C4096"));
    EXPECT_EQ(chips.currentText(), QStringLiteral("24C512"));
    EXPECT_TRUE(chips.isEnabled());

    const int w = dialog->width();
    const int h = dialog->height();
    EXPECT_EQ(dialog->GetStartButton().geometry(), QRect(w - 184, h - 40, 80, 24));
    EXPECT_EQ(dialog->GetCancelButton().geometry(), QRect(w - 96, h - 40, 80, 24));
    EXPECT_EQ(dialog->GetDeviceText().geometry(), QRect(40, h - 34, 80, 16));
    EXPECT_EQ(dialog->GetStatusLine().geometry(), QRect(w - 200, 24, 160, 16));
    EXPECT_EQ(dialog->GetProgress().GetRect(), QRect(40, 80, w - 80, 32));
    EXPECT_EQ(dialog->GetLengthField().geometry(), QRect(120, 48, 80, 20));
    EXPECT_EQ(chips.geometry().topLeft(), QPoint(120, 20));
    EXPECT_EQ(chips.width(), 80);

    // The two captions, right-aligned like the status line; the device text is left-aligned.
    const auto label = [&dialog](const QString& text) -> QLabel* {
        for (QLabel* child : dialog->findChildren<QLabel*>())
            if (child->text() == text)
                return child;
        return nullptr;
    };
    QLabel* chipLabel = label(QStringLiteral("选择设备类型："));
    QLabel* lengthLabel = label(QStringLiteral("写入数据长度："));
    ASSERT_TRUE(chipLabel && lengthLabel);
    EXPECT_EQ(chipLabel->geometry(), QRect(20, 24, 96, 16));
    EXPECT_EQ(lengthLabel->geometry(), QRect(20, 52, 96, 16));
    for (QLabel* right : {chipLabel, lengthLabel, &dialog->GetStatusLine()})
        EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->text().toStdString();
    EXPECT_TRUE(dialog->GetDeviceText().alignment() & Qt::AlignLeft);
}

// The read-only length field has the face colour; the chip list drops below its box, box and
// list 200 pixels high together.
TEST_F(DownloadDialogTest, LengthFieldLooksReadOnlyAndTheChipListDropsBelow) {
    CProbeBridge bridge(Options(false));
    auto dialog = Open(bridge);
    const QLineEdit& length = dialog->GetLengthField();
    EXPECT_EQ(length.palette().color(QPalette::Base),
              dialog->palette().color(QPalette::Active, QPalette::Button));
    EXPECT_TRUE(length.hasFrame());

    QComboBox& chips = dialog->GetChipList();
    QStyleOptionComboBox option;
    option.initFrom(&chips);
    EXPECT_EQ(chips.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &chips), 0);
    const int row = chips.view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_LE(chips.height() + 2 + chips.maxVisibleItems() * row, 200);
    EXPECT_GT(chips.height() + 2 + (chips.maxVisibleItems() + 1) * row, 200);
    EXPECT_LT(chips.maxVisibleItems(), chips.count()) << "the list scrolls";
}

// The etched line spans the whole width, dark row at H - 50 over a light row; the 10 x 10 lamp
// sits at (24, H - 32) with nothing else drawn around it.
TEST_F(DownloadDialogTest, PaintsTheEtchedLineAndTheLamp) {
    CProbeBridge bridge(Options(false));
    auto dialog = Open(bridge);
    const QImage image = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const QPalette& palette = dialog->palette();
    const QRgb face = palette.color(QPalette::Button).rgb();
    const std::pair<int, QRgb> rows[] = {{h - 51, face},
                                         {h - 50, palette.color(QPalette::Dark).rgb()},
                                         {h - 49, palette.color(QPalette::Light).rgb()},
                                         {h - 48, face}};
    for (const auto& [y, colour] : rows)
        for (int x : {0, 1, w / 2, w - 2, w - 1})
            EXPECT_EQ(image.pixel(x, y), colour) << "x " << x << ", H - " << h - y;

    // Left of the device text, only the lamp differs from the face colour.
    QRect lamp;
    for (int y = h - 45; y < h - 10; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.pixel(x, y) != face)
                lamp |= QRect(x, y, 1, 1);
    EXPECT_EQ(lamp, QRect(24, h - 32, 10, 10));
}

// Plugging the bridge in and pulling it out, with the events coming from the simulator's thread.
TEST_F(DownloadDialogTest, FollowsAttachAndRemove) {
    CProbeBridge bridge(Options(false));
    auto dialog = Open(bridge);
    // Events other than attach and remove change nothing.
    bridge.Sim().RaiseEvent(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(bridge.m_nOpens, 1);
    EXPECT_EQ(bridge.m_nCloses, 0);

    bridge.Sim().RaiseEvent(kBridgeAttached);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->IsConnected(); }, 5000));
    EXPECT_TRUE(bridge.m_bOpen);
    EXPECT_EQ(dialog->GetDeviceText().text(), QStringLiteral("设备已连接"));
    EXPECT_TRUE(dialog->GetStartButton().isEnabled());
    EXPECT_TRUE(IsGreen(LampCentre(*dialog)));

    bridge.Sim().RaiseEvent(kBridgeRemoved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsConnected(); }, 5000));
    EXPECT_FALSE(bridge.m_bOpen);
    EXPECT_EQ(dialog->GetDeviceText().text(), QStringLiteral("设备没有连接"));
    EXPECT_FALSE(dialog->GetStartButton().isEnabled());
    EXPECT_TRUE(IsRed(LampCentre(*dialog)));
}

// The device text's tooltip gives the bridge's reason while nothing is connected.
TEST_F(DownloadDialogTest, NotConnectedTooltipSaysWhy) {
    CProbeBridge bridge(Options(false));
    bridge.m_reason = "C:\\Tessara\\USBIOX.DLL is not a Windows library";
    auto dialog = Open(bridge);
    EXPECT_EQ(dialog->GetDeviceText().toolTip().toStdString(), bridge.m_reason);

    bridge.Sim().RaiseEvent(kBridgeAttached);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->IsConnected(); }, 5000));
    EXPECT_TRUE(dialog->GetDeviceText().toolTip().isEmpty());
}

// Pulling the bridge out mid-run shows at once; the run ends through its own failure and
// "下载" stays disabled without a bridge.
TEST_F(DownloadDialogTest, RemovalDuringARunEndsItWithTheWriteFailure) {
    CProbeBridge bridge(Options());
    bridge.HoldAt(EDownloadPhase::Write, 1024);
    auto dialog = Open(bridge);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    bridge.WaitUntilHeld();

    bridge.Sim().RaiseEvent(kBridgeRemoved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsConnected(); }, 5000));
    EXPECT_EQ(dialog->GetDeviceText().text(), QStringLiteral("设备没有连接"));
    EXPECT_TRUE(IsRed(LampCentre(*dialog)));
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("中止"));
    EXPECT_FALSE(dialog->GetStartButton().isEnabled());
    EXPECT_FALSE(dialog->GetChipList().isEnabled());
    bridge.Release();

    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("写入数据失败！"));
    EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    EXPECT_FALSE(dialog->GetStartButton().isEnabled());
    EXPECT_TRUE(dialog->GetChipList().isEnabled());
}

TEST_F(DownloadDialogTest, FullRunWritesAndVerifies) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    ASSERT_TRUE(dialog->IsConnected());
    EXPECT_TRUE(IsGreen(LampCentre(*dialog)));
    dialog->GetChipList().setCurrentIndex(6); // 24C64

    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
        ASSERT_TRUE(dialog->IsDownloading());
        EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("中止"));
        EXPECT_FALSE(dialog->GetStartButton().isEnabled());
        EXPECT_FALSE(dialog->GetChipList().isEnabled());

        ASSERT_TRUE(WaitForEnd(*dialog));
        EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("下载完成，校验成功！"));
        EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
        EXPECT_TRUE(dialog->GetStartButton().isEnabled());
        EXPECT_TRUE(dialog->GetChipList().isEnabled());
        EXPECT_EQ(dialog->GetProgress().GetPos(), 100);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(bridge.Sim().FittedChipType(), 6);
    const std::vector<std::uint8_t> chip = bridge.Sim().Contents();
    ASSERT_GE(chip.size(), m_image.size());
    EXPECT_TRUE(std::equal(m_image.begin(), m_image.end(), chip.begin()));
}

// A program longer than the chosen chip is refused before any access; the dialog says why.
TEST_F(DownloadDialogTest, ProgramLongerThanTheChipIsRefusedBeforeWriting) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    dialog->GetChipList().setCurrentIndex(0); // 24C01, 128 bytes
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("数据长度超过芯片容量！"));
    EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
    EXPECT_TRUE(dialog->GetStartButton().isEnabled());
    EXPECT_EQ(bridge.Sim().FittedChipType(), std::nullopt); // the chip was never accessed
}

// Enter is the OK command wherever the focus is: ignored while the run goes on (also on the
// focused "中止"), a new download once it has ended.
TEST_F(DownloadDialogTest, EnterDuringARunChangesNothingAndAfterItStartsAgain) {
    CProbeBridge bridge(Options());
    bridge.HoldAt(EDownloadPhase::Write, 1024);
    auto dialog = Open(bridge);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    bridge.WaitUntilHeld();

    dialog->GetCancelButton().setFocus();
    PressEnterEverywhere(*dialog);
    EXPECT_TRUE(dialog->IsDownloading());
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("中止"));
    bridge.Release();

    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("下载完成，校验成功！"));
    EXPECT_EQ(finished.count(), 0);

    QTest::keyClick(&dialog->GetCancelButton(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dialog->IsDownloading());
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("下载完成，校验成功！"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(finished.count(), 0);
}

// Without a bridge "下载" is greyed, and Enter, the default command, is ignored as a dialog ignores
// it while its default button is disabled: nothing starts, nothing reaches the chip.
TEST_F(DownloadDialogTest, EnterWithoutABridgeStartsNothing) {
    CProbeBridge bridge(Options(false));
    auto dialog = Open(bridge);
    ASSERT_FALSE(dialog->GetStartButton().isEnabled());
    PressEnterEverywhere(*dialog);
    EXPECT_FALSE(dialog->IsDownloading());
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("请点击“下载”开始"));
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(bridge.Sim().FittedChipType(), std::nullopt);
}

// The close box (and Alt+F4, the same request) while a download runs is the window menu's
// disabled close item: nothing happens and the run goes on to its end; once idle it closes.
TEST_F(DownloadDialogTest, TheCloseBoxDuringARunChangesNothing) {
    CProbeBridge bridge(Options());
    bridge.HoldAt(EDownloadPhase::Write, 1024);
    auto dialog = Open(bridge);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    bridge.WaitUntilHeld();

    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("中止"));
    bridge.Release();
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("下载完成，校验成功！"));
    EXPECT_EQ(finished.count(), 0);

    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(bridge.m_nCloses, 1);
}

struct AbortCase {
    const char* name;
    EDownloadPhase phase;
    std::uint32_t address;
    bool byButton;
    const char* status;
};

void PrintTo(const AbortCase& c, std::ostream* os) {
    *os << c.name;
}

class DownloadAbortTest : public DownloadDialogTest,
                          public testing::WithParamInterface<AbortCase> {};

// Escape or "中止" while a block is under way: the dialog stays, the run stops after it.
TEST_P(DownloadAbortTest, EndsAfterTheBlockInProgress) {
    const AbortCase& c = GetParam();
    CProbeBridge bridge(Options());
    bridge.HoldAt(c.phase, c.address);
    auto dialog = Open(bridge);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    bridge.WaitUntilHeld();

    if (c.byButton)
        QTest::mouseClick(&dialog->GetCancelButton(), Qt::LeftButton);
    else
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("中止"));
    bridge.Release();

    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QString::fromUtf8(c.status));
    EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(bridge.m_nCloses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadAbortTest,
    testing::Values(
        AbortCase{"EscapeWhileWriting", EDownloadPhase::Write, 1024, false, "写入数据时被中止！"},
        AbortCase{"EscapeWhileVerifying", EDownloadPhase::Verify, 0, false, "校验读数据时被中止！"},
        AbortCase{"AbortButtonWhileWriting", EDownloadPhase::Write, 0, true, "写入数据时被中止！"}),
    [](const testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    SBridgeFaults faults;
    const char* status;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class DownloadFailureTest : public DownloadDialogTest,
                            public testing::WithParamInterface<FailureCase> {};

// A failing block shows its text, the bar returns to 0 and a new run can start at once.
TEST_P(DownloadFailureTest, ShowsTheFailureWithTheBarAtZero) {
    CProbeBridge bridge(Options(), GetParam().faults);
    auto dialog = Open(bridge);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QString::fromUtf8(GetParam().status));
    EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
    EXPECT_TRUE(dialog->GetStartButton().isEnabled());
    EXPECT_TRUE(bridge.m_bOpen); // a failure neither closes nor reopens the device
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFailureTest,
    testing::Values(
        FailureCase{"WriteFails", SBridgeFaults{1, std::nullopt, {}}, "写入数据失败！"},
        FailureCase{"ReadFails", SBridgeFaults{std::nullopt, 2, {}}, "校验读数据失败！"},
        FailureCase{"ReadsBackOtherBytes", SBridgeFaults{std::nullopt, std::nullopt, {1500}},
                    "校验结果不符合！"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadDialogTest, ClosingWhileIdleClosesTheDevice) {
    CProbeBridge bridge(Options());
    {
        auto dialog = Open(bridge);
        ASSERT_TRUE(bridge.m_bOpen);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(bridge.m_bOpen);
        EXPECT_EQ(bridge.m_nCloses, 1);
    }
    // The callback stays registered; an event now finds no dialog and is dropped.
    bridge.Sim().RaiseEvent(kBridgeAttached);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bridge.m_bOpen);
}

// While another run (here, or in another program) holds the bridge, a start is refused at once
// with the reason and writes nothing; once it is let go, the next start downloads.
TEST_F(DownloadDialogTest, ABridgeInUseIsRefusedWithTheReason) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tessara-dlg-busy-" + std::to_string(QCoreApplication::applicationPid()) + ".bin");
    std::filesystem::remove(file);
    {
        SSimOptions options = Options();
        options.file = file.string();
        CProbeBridge bridge(options);
        std::unique_ptr<CSimBridge> holder;
        CReason error;
        ASSERT_TRUE(CSimBridge::Create(options, holder, error)) << error.Text(CoreLanguage());
        ASSERT_TRUE(holder->ClaimDevice(0));
        auto dialog = Open(bridge);
        QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitForEnd(*dialog));
        EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("设备正在被其他程序使用！"));
        EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
        EXPECT_TRUE(dialog->GetStartButton().isEnabled());
        EXPECT_EQ(bridge.Sim().FittedChipType(), std::nullopt); // the chip was never accessed

        holder->ReleaseDevice(0);
        QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitForEnd(*dialog));
        EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("下载完成，校验成功！"));
    }
    std::error_code ignored; // Windows removes only a file that nobody holds open
    std::filesystem::remove(file, ignored);
}

// A TESSARA_BRIDGE that is refused (here a folder as the simulator's file) leaves the dialog
// without a bridge and saying why; a mended selection serves at the next opening.
TEST_F(DownloadDialogTest, ARefusedBridgeSelectionSaysWhy) {
    const QByteArray folder = QByteArray("sim:") + QDir::tempPath().toLocal8Bit();
    qputenv("TESSARA_BRIDGE", folder);
    {
        const SEditorBridge editor = GetEditorBridge();
        CDlgDownload dialog(editor.bridge, editor.refusal, m_image, &m_owner);
        dialog.show();
        EXPECT_FALSE(dialog.IsConnected());
        EXPECT_FALSE(dialog.GetStartButton().isEnabled());
        EXPECT_TRUE(dialog.GetStatusLine().toolTip().contains(QDir::tempPath()))
            << dialog.GetStatusLine().toolTip().toStdString();
        EXPECT_TRUE(dialog.GetStatusLine().toolTip().endsWith(QStringLiteral("不是普通文件")));
        EXPECT_TRUE(dialog.GetStatusLine().text().endsWith(QStringLiteral("不是普通文件")))
            << dialog.GetStatusLine().text().toStdString();
    }
    qputenv("TESSARA_BRIDGE", "sim");
    const SEditorBridge editor = GetEditorBridge();
    CDlgDownload dialog(editor.bridge, editor.refusal, m_image, &m_owner);
    dialog.show();
    EXPECT_TRUE(dialog.IsConnected());
    EXPECT_EQ(dialog.GetStatusLine().text(), QStringLiteral("请点击“下载”开始"));
    EXPECT_TRUE(dialog.GetStatusLine().toolTip().isEmpty());
    qunsetenv("TESSARA_BRIDGE");
}

TEST_F(DownloadDialogTest, WithoutDocumentTheLengthStaysEmpty) {
    m_image.clear();
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    EXPECT_TRUE(dialog->GetLengthField().text().isEmpty());
    EXPECT_TRUE(dialog->GetImage().empty());
    // Nothing to write, so no prompt to start and no start; the chip can still be read.
    EXPECT_TRUE(dialog->GetStatusLine().text().isEmpty());
    EXPECT_FALSE(dialog->GetStartButton().isEnabled());
    PressEnterEverywhere(*dialog);
    EXPECT_FALSE(dialog->IsDownloading());
    EXPECT_TRUE(dialog->GetChipButton().isEnabled());
    EXPECT_TRUE(dialog->GetReadAction().isEnabled());
}

// The chip commands and the loom field take the free ends of the rows; the identity is the length
// field's tooltip.
TEST_F(DownloadDialogTest, ChipCommandsAndLoomFieldFitBesideTheLayout) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    const int w = dialog->width();
    const int h = dialog->height();
    EXPECT_EQ(dialog->GetChipButton().geometry(), QRect(w - 272, h - 40, 80, 24));
    EXPECT_EQ(dialog->GetLoomField().geometry(), QRect(w - 120, 48, 80, 20));
    EXPECT_FALSE(dialog->GetChipButton().geometry().intersects(dialog->GetDeviceText().geometry()));
    EXPECT_FALSE(dialog->GetLoomField().geometry().intersects(dialog->GetStatusLine().geometry()));
    EXPECT_EQ(dialog->GetChipButton().text(), QStringLiteral("芯片"));
    EXPECT_EQ(dialog->GetReadAction().text(), QStringLiteral("读取芯片到新文档"));
    EXPECT_EQ(dialog->GetVerifyAction().text(), QStringLiteral("校验芯片（不写入）"));
    EXPECT_EQ(dialog->GetLengthField().toolTip(),
              QStringLiteral("程序识别码：") +
                  QString::fromStdString(FormatIdentity(ProgramIdentity(m_image))));
}

// Download, verify and read each leave one record with the identity, the chip and the loom; the
// read ends the dialog with the chip's program.
TEST_F(DownloadDialogTest, DownloadVerifyAndReadAreLoggedAndTheReadEndsTheDialog) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    dialog->SetProgramPath(std::filesystem::current_path() / "p.heb");
    dialog->GetLoomField().setText(QStringLiteral(" 12 "));
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    dialog->GetVerifyAction().trigger();
    ASSERT_TRUE(dialog->IsDownloading());
    EXPECT_FALSE(dialog->GetChipButton().isEnabled());
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("校验结果符合！"));
    EXPECT_TRUE(dialog->isVisible());

    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    dialog->GetReadAction().trigger();
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->TakeReadImage(), m_image);

    const std::vector<SDownloadRecord> records = m_log.Records();
    ASSERT_EQ(records.size(), 3u);
    const std::string identity = FormatIdentity(ProgramIdentity(m_image));
    const std::string_view operations[] = {kLogDownload, kLogVerify, kLogRead};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(records[r].operation, operations[r]);
        EXPECT_TRUE(records[r].ok);
        EXPECT_EQ(records[r].identity, identity);
        EXPECT_EQ(records[r].chip, "24C512");
        EXPECT_EQ(records[r].loom, "12");
    }
    EXPECT_EQ(records[1].result, "校验结果符合！");
    EXPECT_EQ(records[0].file, LogPathText(std::filesystem::current_path() / "p.heb"));
    EXPECT_TRUE(records[2].file.empty()); // the program read has no file yet
}

// A chip that differs fails the verify, naming nothing written; a chip without a program fails
// the read, and the dialog stays open with the reason.
TEST_F(DownloadDialogTest, AChangedChipFailsTheVerifyAndABlankOneTheRead) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    dialog->GetReadAction().trigger();
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->TakeReadImage());
    EXPECT_FALSE(dialog->GetStatusLine().toolTip().isEmpty());

    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    const std::uint8_t changed = bridge.Sim().Contents()[2000] ^ 0xFF;
    ASSERT_TRUE(bridge.Sim().WriteEeprom(0, kDefaultChipType, 2000, 1, &changed));
    dialog->GetVerifyAction().trigger();
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(dialog->GetStatusLine().text(),
              QString::fromStdString(DownloadResultText(EDownloadResult::Mismatch)));

    const std::vector<SDownloadRecord> records = m_log.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].operation, kLogRead);
    EXPECT_FALSE(records[0].ok);
    EXPECT_EQ(records[2].operation, kLogVerify);
    EXPECT_FALSE(records[2].ok);
}

// The bar follows the read; "中止" ends it after the transfer under way, and the dialog stays with
// the reason, the image not taken and the read logged as failed.
TEST_F(DownloadDialogTest, AnAbortedReadKeepsTheDialogAndGivesNoImage) {
    CProbeBridge bridge(Options());
    auto dialog = Open(bridge);
    QTest::mouseClick(&dialog->GetStartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    // The second transfer of the program's picks, once the first has been reported.
    bridge.HoldAt(EDownloadPhase::Verify,
                  static_cast<std::uint32_t>(imagelayout::GetDataStart(m_image.data())) + 1024);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->GetReadAction().trigger();
    bridge.WaitUntilHeld();
    QCoreApplication::processEvents();
    EXPECT_GT(dialog->GetProgress().GetPos(), 0);
    EXPECT_EQ(dialog->GetStatusLine().text(), QStringLiteral("正在读取芯片…"));

    QTest::mouseClick(&dialog->GetCancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->IsDownloading());
    bridge.Release();
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(dialog->TakeReadImage());
    EXPECT_EQ(dialog->GetProgress().GetPos(), 0);
    EXPECT_TRUE(dialog->GetStatusLine().toolTip().contains(QStringLiteral("被中止")))
        << dialog->GetStatusLine().toolTip().toStdString();
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    const std::vector<SDownloadRecord> records = m_log.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].operation, kLogRead);
    EXPECT_FALSE(records[1].ok);
}

} // namespace
