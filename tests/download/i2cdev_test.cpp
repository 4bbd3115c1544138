// The i2c-dev back-end against a fake kernel: the messages it sends, adapters with short
// messages, refused adapters, the reasons it gives, and which adapters and events it follows.
#include "bridgecontract.h"
#include "corelanguage.h"
#include "download/backends/i2cdevbridge.h"
#include "download/backends/simchip.h"

#include <gtest/gtest.h>

#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const int k24C512 = *FindChipType("24C512");
constexpr const char* kNode = "/dev/i2c-4";
// The descriptor that Open hands out; the calls that take one check that they get it back.
constexpr int kFd = 7;

struct SMessage {
    std::uint16_t address;
    std::uint16_t flags;
    std::vector<std::uint8_t> bytes; // what was sent; for reads as many zeros as asked for
    bool operator==(const SMessage&) const = default;
};
using STransfer = std::vector<SMessage>;

// Stands in for the kernel: one adapter at kNode with a 24Cxx on it.
class CFakeKernel final : public II2cDevSystem {
public:
    // Inside the parentheses chip is the parameter, before them the member of the same name.
    explicit CFakeKernel(const SChipInfo& chip) : chip(chip, {}) {}

    int Open(const char* path, int) override {
        if (std::strcmp(path, kNode) != 0)
            return Refuse(ENOENT);
        if (openError != 0)
            return Refuse(openError);
        // Raised by Open and lowered by Close, so 0 at the end of a test means that no descriptor
        // was left open.
        ++open;
        return kFd;
    }
    void Close(int fd) override {
        EXPECT_EQ(fd, kFd);
        --open;
        // Closing the last descriptor of an open file drops its flock, so a bridge that opens the
        // node again has to lock it again.
        locked = false;
    }
    int Flock(int fd, int operation) override {
        EXPECT_EQ(fd, kFd);
        if (operation == LOCK_UN) {
            locked = false;
            return 0;
        }
        // Without LOCK_NB the call would wait for the other holder instead of being refused at
        // once.
        EXPECT_EQ(operation, LOCK_EX | LOCK_NB);
        if (lockedElsewhere)
            return Refuse(EWOULDBLOCK);
        locked = true;
        return 0;
    }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        EXPECT_EQ(fd, kFd);
        if (request == I2C_FUNCS) {
            if (functionsError != 0)
                return Refuse(functionsError);
            *static_cast<unsigned long*>(argument) = functions;
            return 0;
        }
        EXPECT_EQ(request, static_cast<unsigned long>(I2C_RDWR));
        const auto& request_ = *static_cast<i2c_rdwr_ioctl_data*>(argument);
        std::vector<SI2cMessage> messages;
        STransfer logged;
        for (__u32 i = 0; i < request_.nmsgs; ++i) {
            const i2c_msg& m = request_.msgs[i];
            // One message over the limit turns the whole transfer away before it is logged or
            // reaches the chip; refused is its only trace.
            if (m.len > maxMessage) {
                ++refused;
                return Refuse(tooLongError);
            }
            const bool read = (m.flags & I2C_M_RD) != 0;
            // Passes the buffer by pointer, so what the chip reads out lands directly in the
            // bridge's memory.
            messages.push_back({m.addr, read, m.buf, m.len});
            logged.push_back({m.addr, m.flags,
                              read ? std::vector<std::uint8_t>(m.len)
                                   : std::vector<std::uint8_t>(m.buf, m.buf + m.len)});
        }
        // Logged ahead of the failures below, so a transfer that fails or gets no acknowledge is
        // in the list too.
        transfers.push_back(std::move(logged));
        if (failWith != 0)
            return Refuse(failWith);
        // A chip that does not answer becomes ENXIO; the bridge has to take that as a reason to
        // poll again while a page is being written.
        if (chip.Transfer(messages) != EI2cResult::Done)
            return Refuse(ENXIO);
        // I2C_RDWR returns the number of messages carried out. With partial set it is one fewer,
        // without errno being set.
        return static_cast<int>(request_.nmsgs) - (partial ? 1 : 0);
    }
    // The bridge gets its time from the simulated chip, so both go by the same clock.
    std::chrono::nanoseconds Now() override { return chip.Now(); }

    CSim24cxx chip;
    unsigned long functions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
    int openError = 0;
    int functionsError = 0;
    std::uint16_t maxMessage = 0xFFFF;
    int tooLongError = EOPNOTSUPP;
    int failWith = 0;             // every transfer fails with this
    bool partial = false;         // the adapter stops before the last message
    bool lockedElsewhere = false; // another process holds an flock on the node
    bool locked = false;          // the bridge's descriptor holds one
    int open = 0;
    int refused = 0;
    std::vector<STransfer> transfers;

private:
    static int Refuse(int error) {
        errno = error;
        return -1;
    }
};

// Gives 5, 18, 31 and so on. As 13 is odd, the values repeat after 256 bytes and not sooner, so
// data shifted by a page of 128 or by a short message does not compare equal.
std::vector<std::uint8_t> Pattern(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return bytes;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The word address, device bits included, that a write message to a 24C512 starts at.
std::uint32_t WordAddress(const SMessage& m) {
    // High byte first: 0x01, 0x7E gives 0x017E. at() throws for a message too short to hold an
    // address.
    return static_cast<std::uint32_t>(m.bytes.at(0) << 8 | m.bytes.at(1));
}

TEST(I2cDevBridge, PageWriteAcknowledgePollAndRandomReadMessages) {
    CFakeKernel kernel(*GetChipInfo(k24C512));
    // The third argument is the sysfs root. As it does not exist, no adapter title can be found
    // and DeviceName is the bare node.
    CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
    EXPECT_EQ(bridge.DeviceName(), kNode);

    // Three bytes from 0x017E: two before the page boundary at 0x0180, one after it.
    const std::vector<std::uint8_t> data{0xA1, 0xB2, 0xC3};
    ASSERT_TRUE(bridge.WriteEeprom(0, k24C512, 0x017E, 3, data.data()));
    const STransfer firstPage{{0x50, 0, {0x01, 0x7E, 0xA1, 0xB2}}};
    const STransfer secondPage{{0x50, 0, {0x01, 0x80, 0xC3}}};
    // Two page writes, each followed by at least one poll; how many polls there are is left open.
    ASSERT_GE(kernel.transfers.size(), 4u);
    EXPECT_EQ(kernel.transfers.front(), firstPage);
    // Counts second-page writes seen so far, which tells the loop which address a poll must carry:
    // 0x017E before that write, 0x0180 after it.
    std::size_t page = 0;
    for (std::size_t i = 1; i < kernel.transfers.size(); ++i) {
        const STransfer& t = kernel.transfers[i];
        ASSERT_EQ(t.size(), 1u);
        if (t == secondPage) {
            ++page;
            continue;
        }
        // A poll: the word address of the page just written, nothing else.
        const STransfer poll{{0x50, 0, {0x01, static_cast<std::uint8_t>(page ? 0x80 : 0x7E)}}};
        EXPECT_EQ(t, poll) << i;
    }
    EXPECT_EQ(page, 1u);

    kernel.transfers.clear();
    std::vector<std::uint8_t> back(3);
    ASSERT_TRUE(bridge.ReadEeprom(0, k24C512, 0x017E, 3, back.data()));
    // Both messages are in one transfer, so no other access can come between setting the address
    // and reading. The zeros are how the fake logs a read, not the data returned.
    const STransfer read{{0x50, 0, {0x01, 0x7E}}, {0x50, I2C_M_RD, {0, 0, 0}}};
    EXPECT_EQ(kernel.transfers, std::vector<STransfer>{read});
    EXPECT_EQ(back, data);
}

// A run locks the adapter's node: refused at once while another process holds it, and while
// another run of this bridge does; a node that a replug opens again is locked again, and one
// that another process took meanwhile is not opened.
TEST(I2cDevBridge, AClaimLocksTheNodeAgainstEveryOtherUser) {
    CFakeKernel kernel(*GetChipInfo(k24C512));
    CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
    kernel.lockedElsewhere = true;
    EXPECT_FALSE(bridge.ClaimDevice(0));
    kernel.lockedElsewhere = false;
    ASSERT_TRUE(bridge.ClaimDevice(0));
    EXPECT_TRUE(kernel.locked);
    // The fake would grant this lock, since it looks at lockedElsewhere alone; the refusal has to
    // come from the bridge remembering its own claim.
    EXPECT_FALSE(bridge.ClaimDevice(0));

    // Opening again without CloseDevice plays the replug. The fake clears locked when the old
    // descriptor is closed, so finding it set means the new one was locked.
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
    EXPECT_TRUE(kernel.locked);
    bridge.ReleaseDevice(0);
    EXPECT_FALSE(kernel.locked);

    ASSERT_TRUE(bridge.ClaimDevice(0));
    kernel.lockedElsewhere = true;
    EXPECT_EQ(bridge.OpenDevice(0), kNoDevice);
    // Neither the old descriptor nor the one that could not be locked stays open.
    EXPECT_EQ(kernel.open, 0);
    EXPECT_TRUE(Contains(bridge.LastError(), "设备正在被其他程序使用！")) << bridge.LastError();
}

class I2cDevShortMessages : public testing::TestWithParam<int> {};

// An adapter refusing long messages gets shorter ones; writes stay inside a page, and the
// limit holds for the next calls, which are then never refused.
TEST_P(I2cDevShortMessages, WritesAndReadsInWhatTheAdapterTakes) {
    CFakeKernel kernel(*GetChipInfo(k24C512));
    kernel.maxMessage = static_cast<std::uint16_t>(GetParam());
    CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
    const std::vector<std::uint8_t> data = Pattern(1000);
    ASSERT_TRUE(bridge.WriteEeprom(0, k24C512, 100, 1000, data.data()));
    std::vector<std::uint8_t> back(1000);
    ASSERT_TRUE(bridge.ReadEeprom(0, k24C512, 100, 1000, back.data()));
    EXPECT_EQ(back, data);
    // Looks at the chip's memory directly: a wrong address used for both writing and reading would
    // cancel out in the comparison above.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), kernel.chip.Memory().begin() + 100));
    for (const STransfer& t : kernel.transfers) {
        for (const SMessage& m : t) {
            ASSERT_LE(m.bytes.size(), kernel.maxMessage);
            // Picks out the data writes: a poll has just the two address bytes, and a read is a
            // transfer of two messages.
            if (m.flags == 0 && t.size() == 1 && m.bytes.size() > 2) {
                const std::uint32_t start = WordAddress(m);
                // The two address bytes do not count as data. A write starting at 100 may carry at
                // most 28 bytes, since 100 + 28 = 128 is the page's end.
                EXPECT_LE(start % 128 + (m.bytes.size() - 2), 128u) << "crosses a page";
            }
        }
    }

    // The first calls had to run into the limit to learn it; an unchanged count after the next two
    // shows that it was remembered.
    const int refusals = kernel.refused;
    EXPECT_GT(refusals, 0);
    ASSERT_TRUE(bridge.WriteEeprom(0, k24C512, 2000, 1000, data.data()));
    ASSERT_TRUE(bridge.ReadEeprom(0, k24C512, 2000, 1000, back.data()));
    EXPECT_EQ(kernel.refused, refusals);
    EXPECT_EQ(back, data);
}

// 32 and 60 as the small HID bridges take, 256 as others; 2 leaves no room for data.
INSTANTIATE_TEST_SUITE_P(Limits, I2cDevShortMessages, testing::Values(32, 60, 256));

TEST(I2cDevBridge, AnAdapterThatTakesNoDataFailsWithItsReason) {
    CFakeKernel kernel(*GetChipInfo(k24C512));
    // Two bytes hold the word address and nothing more, so shortening the message cannot help and
    // the adapter's own error has to come out.
    kernel.maxMessage = 2;
    kernel.tooLongError = EMSGSIZE;
    CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
    const std::uint8_t value = 1;
    EXPECT_FALSE(bridge.WriteEeprom(0, k24C512, 0, 1, &value));
    EXPECT_TRUE(Contains(bridge.LastError(), std::generic_category().message(EMSGSIZE)))
        << bridge.LastError();
}

struct SOpenCase {
    const char* name;
    int openError;
    int functionsError;
    unsigned long functions;
    std::string_view reason;
    friend void PrintTo(const SOpenCase& c, std::ostream* os) { *os << c.name; }
};

class I2cDevOpen : public testing::TestWithParam<SOpenCase> {};

// Only a node that does plain I2C transfers counts as a bridge; the node is not left open.
TEST_P(I2cDevOpen, RefusesWithAReason) {
    // The expected reasons are English, so the language is switched for as long as this object
    // lives.
    const CCoreLanguageScope english(ELanguage::kEnglish);
    const SOpenCase& c = GetParam();
    CFakeKernel kernel(*GetChipInfo(k24C512));
    kernel.openError = c.openError;
    kernel.functionsError = c.functionsError;
    kernel.functions = c.functions;
    CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
    EXPECT_EQ(bridge.OpenDevice(0), kNoDevice);
    // In the two cases where the node does open, the bridge has to close it again after refusing
    // it.
    EXPECT_EQ(kernel.open, 0);
    EXPECT_TRUE(Contains(bridge.LastError(), c.reason)) << bridge.LastError();
    EXPECT_TRUE(Contains(bridge.LastError(), kNode)) << bridge.LastError();
    EXPECT_EQ(bridge.DeviceName(), "");
    std::uint8_t byte = 0;
    // With no adapter open a read fails before it reaches the kernel.
    EXPECT_FALSE(bridge.ReadEeprom(0, k24C512, 0, 1, &byte));
    EXPECT_TRUE(kernel.transfers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, I2cDevOpen,
    testing::Values(SOpenCase{"NotAnAdapter", 0, ENOTTY, 0, "is not an I2C adapter"},
                    SOpenCase{"SmbusOnly", 0, 0, I2C_FUNC_SMBUS_BYTE_DATA, "plain I2C"},
                    SOpenCase{"PermissionDenied", EACCES, 0, 0, "i2c group"},
                    SOpenCase{"Missing", ENOENT, 0, 0, "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(I2cDevBridge, FailedTransfersCarryTheSystemsReason) {
    struct SCase {
        const char* name;
        int failWith;
        bool partial;
        int error;
    };
    // The last case has no errno to pass on: a read is two messages and the fake reports 1 done,
    // which the bridge has to turn into EIO itself.
    const SCase cases[] = {{"no acknowledge", EREMOTEIO, false, EREMOTEIO},
                           {"adapter timed out", ETIMEDOUT, false, ETIMEDOUT},
                           {"fewer messages done", 0, true, EIO}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeKernel kernel(*GetChipInfo(k24C512));
        kernel.failWith = c.failWith;
        kernel.partial = c.partial;
        CI2cDevBridge bridge(kNode, kernel, "/nonexistent");
        ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
        std::vector<std::uint8_t> back(8);
        EXPECT_FALSE(bridge.ReadEeprom(0, k24C512, 0x1234, 8, back.data()));
        EXPECT_TRUE(Contains(bridge.LastError(), kNode)) << bridge.LastError();
        EXPECT_TRUE(Contains(bridge.LastError(), std::generic_category().message(c.error)))
            << bridge.LastError();
    }
}

// A fake sysfs: each adapter under its parent device, which names its driver.
class I2cDevSysfs : public testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 (std::string("tessara-sysfs-") +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "class/i2c-dev");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Lays out one adapter as sysfs does: its folder below the parent device holds the title in a
    // file called name, and the class folder links to it. The driver is linked from the parent,
    // not from the adapter, so a search has to climb from the class link to find it.
    void Adapter(const std::string& name, const std::string& parent, const std::string& driver,
                 const std::string& title) {
        const fs::path owner = m_root / "devices" / parent;
        const fs::path device = owner / name / "i2c-dev" / name;
        fs::create_directories(device);
        std::ofstream(device / "name") << title << "\n";
        // Adapters may share a parent, and creating the same link twice would throw.
        if (!driver.empty() && !fs::exists(owner / "driver")) {
            fs::create_directories(m_root / "bus/drivers" / driver);
            fs::create_directory_symlink(m_root / "bus/drivers" / driver, owner / "driver");
        }
        fs::create_directory_symlink(device, m_root / "class/i2c-dev" / name);
    }

    fs::path m_root;
};

// A TV dongle and the main board's buses are passed over; the lowest bridge is taken.
TEST_F(I2cDevSysfs, AutoTakesTheLowestUsbBridgeOnly) {
    EXPECT_FALSE(FindUsbBridgeAdapter(m_root));
    Adapter("i2c-0", "pci0000:00/0000:00:1f.4", "i801_smbus", "SMBus I801 adapter");
    Adapter("i2c-2", "pci0000:00/usb1/1-2/1-2:1.0", "dvb_usb_rtl28xxu", "Realtek USB");
    // i2c-2 does sit on USB, so the bus alone is not enough; the driver decides.
    EXPECT_FALSE(FindUsbBridgeAdapter(m_root));
    Adapter("i2c-9", "pci0000:00/usb1/1-1/1-1:1.0/0003:10C4:EA90.0001", "cp2112",
            "CP2112 SMBus Bridge on hidraw0");
    // Added after i2c-9, so taking the first one created would give the wrong node.
    Adapter("i2c-5", "pci0000:00/usb2/2-4/2-4:1.0", "i2c-ch341-usb", "CH341 I2C USB bus 002");
    const std::optional<SI2cAdapter> found = FindUsbBridgeAdapter(m_root);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->node, "/dev/i2c-5");
    EXPECT_EQ(found->name, "CH341 I2C USB bus 002");
    EXPECT_EQ(found->driver, "i2c-ch341-usb");
}

TEST_F(I2cDevSysfs, TheBridgeNamesTheAdapterItOpened) {
    Adapter("i2c-4", "pci0000:00/usb1/1-1/1-1:1.0/0003:04D8:00DD.0002", "mcp2221",
            "MCP2221 usb-i2c bridge");
    CFakeKernel kernel(*GetChipInfo(k24C512));
    // An empty name makes the bridge search m_root, kNode names the adapter outright; both ways
    // have to end at the same node and title.
    for (const std::string adapter : {"", kNode}) {
        SCOPED_TRACE(adapter);
        CI2cDevBridge bridge(adapter, kernel, m_root);
        ASSERT_NE(bridge.OpenDevice(0), kNoDevice);
        EXPECT_EQ(bridge.DeviceName(), "/dev/i2c-4 (MCP2221 usb-i2c bridge)");
        bridge.CloseDevice(0);
        EXPECT_EQ(bridge.DeviceName(), "");
    }
    EXPECT_EQ(kernel.open, 0);
}

TEST(I2cDevDrivers, OnlyUsbToI2cBridges) {
    for (std::string_view driver : {"i2c-ch341-usb", "cp2112", "mcp2221", "i2c-tiny-usb", "ft260",
                                    "dln2-i2c", "i2c-diolan-u2c"})
        EXPECT_TRUE(IsUsbBridgeDriver(driver)) << driver;
    // "ch341" is refused although it is part of "i2c-ch341-usb" above, so a driver name has to
    // match as a whole.
    for (std::string_view driver :
         {"", "i801_smbus", "dvb_usb_rtl28xxu", "em28xx", "ch341", "nvidia-gpu", "i915"})
        EXPECT_FALSE(IsUsbBridgeDriver(driver)) << driver;
}

// Which udev events of the i2c-dev subsystem become plug events, for a named adapter and
// for auto with and without an adapter open.
TEST(I2cDevEvents, FollowOnlyTheChosenAdapter) {
    struct SCase {
        std::string_view action, devnode;
        bool bridge;
        std::string_view named, open;
        // Empty when the event is to be ignored.
        std::optional<std::uint32_t> event;
    };
    const std::optional<std::uint32_t> none;
    // With a named adapter the node alone decides, and the bridge flag does not matter: /dev/i2c-4
    // is followed with the flag false, /dev/i2c-5 ignored with it true. With an empty name an
    // added node counts if it is a bridge and none is open, and a removed one if it is the node in
    // use.
    const SCase cases[] = {
        {"add", "/dev/i2c-4", false, "/dev/i2c-4", "", kBridgeAttached},
        {"remove", "/dev/i2c-4", false, "/dev/i2c-4", "/dev/i2c-4", kBridgeRemoved},
        {"add", "/dev/i2c-5", true, "/dev/i2c-4", "", none},
        {"remove", "/dev/i2c-5", true, "/dev/i2c-4", "/dev/i2c-4", none},
        {"change", "/dev/i2c-4", false, "/dev/i2c-4", "", none},
        {"add", "/dev/i2c-6", true, "", "", kBridgeAttached},
        {"add", "/dev/i2c-6", false, "", "", none},          // a TV dongle
        {"add", "/dev/i2c-6", true, "", "/dev/i2c-5", none}, // a second bridge
        {"remove", "/dev/i2c-5", true, "", "/dev/i2c-5", kBridgeRemoved},
        {"remove", "/dev/i2c-6", true, "", "/dev/i2c-5", none}, // not the one in use
        {"remove", "/dev/i2c-6", true, "", "", none},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(BridgeEventFor(c.action, c.devnode, c.bridge, c.named, c.open), c.event)
            << c.action << " " << c.devnode << " named '" << c.named << "' open '" << c.open << "'";
    }
}

// The kernel's 24C512 behind the system-call seam.
struct SI2cDevSetup {
    IEepromBridge& Bridge() { return bridge; }
    // Has to stand before bridge, which refers to it: members are built in this order and
    // destroyed in reverse.
    CFakeKernel kernel{*GetChipInfo(k24C512)};
    CI2cDevBridge bridge{kNode, kernel, "/nonexistent"};
};

} // namespace

// Runs the shared contract tests with SI2cDevSetup as their type, so this back-end is held to the
// same expectations as others instantiated with that suite.
INSTANTIATE_TYPED_TEST_SUITE_P(I2cDev, BridgeContract, SI2cDevSetup);
