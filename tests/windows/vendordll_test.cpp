// The vendor-library back-end, loaded from the stand-in library over the simulated chip.
#include "bridgecontract.h"
#include "corelanguage.h"
#include "download/backends/vendordll.h"
#include "download/bridgefactory.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Chip type codes as the bridge calls take them. The tests treat 0 as a 128-byte chip and 9 as one
// large enough for a full-length transfer at address 1024.
constexpr int k24C01 = 0;
constexpr int k24C512 = 9;

// The stand-in's test hooks, reached in the module the bridge itself loaded.
class CStandInHooks {
public:
    CStandInHooks() {
        HMODULE module = GetModuleHandleA("usbiox_standin.dll");
        // The step through void (*)() avoids the warning some compilers give when a function
        // pointer is cast straight to a different signature.
        m_reset = reinterpret_cast<ResetFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "StandIn_Reset")));
        m_raise = reinterpret_cast<RaiseFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "StandIn_RaiseEvent")));
    }
    bool Found() const { return m_reset != nullptr && m_raise != nullptr; }
    void Reset(const char* simOptions) const { m_reset(simOptions); }
    void Raise(ULONG event) const { m_raise(event); }

private:
    using ResetFn = void(WINAPI*)(const char*);
    using RaiseFn = void(WINAPI*)(ULONG);
    ResetFn m_reset = nullptr;
    RaiseFn m_raise = nullptr;
};

// Events as the callback saw them, with whether each came on a thread other than the test's.
struct SEventLog {
    // Guards events and allFromOtherThread, since the callback may run on another thread while the
    // test reads.
    std::mutex mutex;
    std::vector<std::uint32_t> events;
    // Starts true and turns false for good at the first event on the test's own thread. With no
    // events it stays true, so it proves something only beside a check of the events.
    bool allFromOtherThread = true;
    std::thread::id testThread = std::this_thread::get_id();

    // The returned function keeps a pointer to this log, so the log must outlive every event that
    // can still reach it.
    BridgeNotify Callback() {
        return [this](std::uint32_t event) {
            std::lock_guard lock(mutex);
            events.push_back(event);
            allFromOtherThread = allFromOtherThread && std::this_thread::get_id() != testThread;
        };
    }
    std::vector<std::uint32_t> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class VendorDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bridge.IsLoaded());
        ASSERT_TRUE(m_hooks.Found());
        m_hooks.Reset(""); // a fresh chip in memory, bridge attached
    }

    // Declared before m_hooks because members are built in this order, and the hooks look for the
    // module that this bridge loads.
    CVendorDllBridge m_bridge{STANDIN_DLL};
    CStandInHooks m_hooks;
};

TEST(VendorDllUnusable, MissingLibraryOrFunctionIsNoDevice) {
    const std::filesystem::path notADll =
        std::filesystem::temp_directory_path() / "tessara_not_a_library.dll";
    // The temporary stream closes at the end of the statement, so the text is on disk and the file
    // is no longer held open when the loader tries it.
    std::ofstream(notADll) << "this is text, not a library";

    for (const std::string& library :
         {std::string("tessara_no_such_bridge.dll"), std::string(STANDIN_NOREAD_DLL),
          notADll.string(), std::string("Z:\\no\\such\\folder\\USBIOX.DLL")}) {
        SCOPED_TRACE(library);
        CVendorDllBridge bridge(library);
        SEventLog log;
        std::vector<std::uint8_t> bytes(16, 0x5A);
        EXPECT_FALSE(bridge.IsLoaded());
        EXPECT_EQ(bridge.OpenDevice(0), kNoDevice);
        // Registering on a bridge without a library must be harmless, and the log must still be
        // empty at the end.
        bridge.SetDeviceNotify(0, log.Callback());
        EXPECT_FALSE(bridge.WriteEeprom(0, k24C512, 0, 16, bytes.data()));
        EXPECT_FALSE(bridge.ReadEeprom(0, k24C512, 0, 16, bytes.data()));
        bridge.CloseDevice(0);
        EXPECT_TRUE(log.Events().empty());
    }
    std::filesystem::remove(notADll);
}

// Turns a path into the absolute form that the reasons are expected to name. For a path that fits
// the buffer, the returned length leaves out the terminating null.
std::string FullPath(const char* path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return std::string(full, n);
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of('\\') + 1);
}

// Each way a library can fail to serve gets its own reason, naming the path that was tried.
TEST(VendorDllUnusable, ReasonNamesThePathTried) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    // The file name differs from the one in the test above, so the two tests cannot disturb each
    // other when run at the same time.
    const std::filesystem::path notADll =
        std::filesystem::temp_directory_path() / "tessara_text_not_a_library.dll";
    std::ofstream(notADll) << "this is text, not a library";
    // Pointer size tells which bitness this test has: with 8-byte pointers the other library is
    // the 32-bit one, and the advice must name the 32-bit program.
    const char* otherBitness = sizeof(void*) == 8 ? "is a 32-bit library, which the 64-bit "
                                                    "Tessara cannot load: use the 32-bit Tessara"
                                                  : "is a 64-bit library, which the 32-bit "
                                                    "Tessara cannot load: use the 64-bit Tessara";
    const struct {
        std::string library;
        std::string path; // as the reason names it
        std::string reason;
    } cases[] = {
        {"tessara_no_such_bridge.dll", ProgramFolder() + "tessara_no_such_bridge.dll",
         "tessara_no_such_bridge.dll not found: neither "},
        {"Z:\\no\\such\\folder\\USBIOX.DLL", "Z:\\no\\such\\folder\\USBIOX.DLL", ": no such file"},
        {notADll.string(), FullPath(notADll.string().c_str()), " is not a Windows library"},
        {OTHER_BITNESS_DLL, FullPath(OTHER_BITNESS_DLL), otherBitness},
        {STANDIN_NOREAD_DLL, FullPath(STANDIN_NOREAD_DLL),
         " is not the bridge library: it lacks USBIO_ReadEEPROM"},
        {STANDIN_REFUSES_DLL, FullPath(STANDIN_REFUSES_DLL), " cannot be loaded: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        CVendorDllBridge bridge(c.library);
        // Construction alone reports nothing, even though the library is unusable. The reason
        // appears once OpenDevice has failed, so that call must come before the text is read.
        EXPECT_TRUE(bridge.LastError().IsEmpty());
        EXPECT_EQ(bridge.OpenDevice(0), kNoDevice);
        const std::string reason = bridge.LastError().Text(CoreLanguage());
        EXPECT_NE(reason.find(c.path), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    std::filesystem::remove(notADll);
}

TEST_F(VendorDllTest, WrittenBlockReadsBack) {
    ASSERT_NE(m_bridge.OpenDevice(0), kNoDevice);
    std::vector<std::uint8_t> block(kMaxTransferLength);
    // Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on, with i = 36 giving 255 and i = 37
    // giving 6. As 7 is odd, all 256 values occur before the pattern repeats, so shifted or
    // swapped bytes show up.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7 + 3);
    ASSERT_TRUE(m_bridge.WriteEeprom(0, k24C512, 1024, kMaxTransferLength, block.data()));

    // Zeroed first, so a read that reports success without filling the buffer cannot match the
    // pattern.
    std::vector<std::uint8_t> back(kMaxTransferLength, 0);
    ASSERT_TRUE(m_bridge.ReadEeprom(0, k24C512, 1024, kMaxTransferLength, back.data()));
    EXPECT_EQ(back, block);
    m_bridge.CloseDevice(0);
}

TEST_F(VendorDllTest, RefusedTransfersAreFailures) {
    ASSERT_NE(m_bridge.OpenDevice(0), kNoDevice);
    // One byte longer than the limit, so the oversized requests below have real storage behind
    // them and only their length can be the cause of refusal.
    std::vector<std::uint8_t> bytes(kMaxTransferLength + 1, 0);
    // The library's zero result: past the end of a 128-byte chip.
    EXPECT_FALSE(m_bridge.WriteEeprom(0, k24C01, 120, 16, bytes.data()));
    // 120 + 16 = 136, which is 8 bytes past the end.
    EXPECT_FALSE(m_bridge.ReadEeprom(0, k24C01, 120, 16, bytes.data()));
    // Never handed to the library: no such chip type, too long, no buffer.
    for (int chipType : {-1, 13}) {
        EXPECT_FALSE(m_bridge.WriteEeprom(0, chipType, 0, 16, bytes.data()));
        EXPECT_FALSE(m_bridge.ReadEeprom(0, chipType, 0, 16, bytes.data()));
    }
    EXPECT_FALSE(m_bridge.WriteEeprom(0, k24C512, 0, kMaxTransferLength + 1, bytes.data()));
    EXPECT_FALSE(m_bridge.ReadEeprom(0, k24C512, 0, kMaxTransferLength + 1, bytes.data()));
    EXPECT_FALSE(m_bridge.ReadEeprom(0, k24C512, 0, 16, nullptr));
}

// One run at a time per device, across every copy of the library: a second claim is refused
// at once, also the holder's own, until the holder lets go.
TEST_F(VendorDllTest, AClaimKeepsEveryOtherBridgeOffTheDevice) {
    CVendorDllBridge other(STANDIN_DLL);
    ASSERT_TRUE(m_bridge.ClaimDevice(0));
    EXPECT_FALSE(other.ClaimDevice(0));
    EXPECT_FALSE(m_bridge.ClaimDevice(0));
    m_bridge.ReleaseDevice(0);
    ASSERT_TRUE(other.ClaimDevice(0));
    EXPECT_FALSE(m_bridge.ClaimDevice(0));
    other.ReleaseDevice(0);
    ASSERT_TRUE(m_bridge.ClaimDevice(0));
    m_bridge.ReleaseDevice(0);
}

TEST_F(VendorDllTest, AttachAndRemoveEventsReachTheCallback) {
    m_hooks.Reset(",absent");
    SEventLog log;
    EXPECT_EQ(m_bridge.OpenDevice(0), kNoDevice);
    m_bridge.SetDeviceNotify(0, log.Callback());

    m_hooks.Raise(kBridgeAttached);
    EXPECT_NE(m_bridge.OpenDevice(0), kNoDevice);
    // Removal takes effect even though the device was opened and not closed: opening it again must
    // fail.
    m_hooks.Raise(kBridgeRemoved);
    EXPECT_EQ(m_bridge.OpenDevice(0), kNoDevice);

    // No wait is needed, because Raise returns only after the callback has run. The comparison
    // also fixes the order and rules out extra events.
    EXPECT_EQ(log.Events(), (std::vector<std::uint32_t>{kBridgeAttached, kBridgeRemoved}));
    EXPECT_TRUE(log.allFromOtherThread);
}

TEST_F(VendorDllTest, LibraryWithoutDeviceSaysSo) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    m_hooks.Reset(",absent");
    EXPECT_EQ(m_bridge.OpenDevice(0), kNoDevice);
    EXPECT_EQ(m_bridge.LastError().Text(CoreLanguage()),
              FullPath(STANDIN_DLL) + " finds no bridge (USBIO_OpenDevice failed): is the "
                                      "bridge plugged in?");
    m_hooks.Reset("");
    EXPECT_NE(m_bridge.OpenDevice(0), kNoDevice);
    // A successful open clears the reason left by the failed one.
    EXPECT_TRUE(m_bridge.LastError().IsEmpty());
    m_bridge.CloseDevice(0);
}

// The library's callback receives only the event number, with nothing to tell which bridge object
// registered it. Hence one slot serves the process, and the last registration takes it.
TEST_F(VendorDllTest, LaterRegistrationOwnsTheProcessWideSlot) {
    // Both logs are declared outside the inner block, so they can still be checked after the later
    // bridge is destroyed.
    SEventLog first, second;
    m_bridge.SetDeviceNotify(0, first.Callback());
    {
        CVendorDllBridge later(STANDIN_DLL);
        later.SetDeviceNotify(0, second.Callback());
        m_hooks.Raise(kBridgeRemoved);
    }
    // The later bridge is gone: its events are dropped, not handed back to the first.
    m_hooks.Raise(kBridgeAttached);
    EXPECT_TRUE(first.Events().empty());
    EXPECT_EQ(second.Events(), (std::vector<std::uint32_t>{kBridgeRemoved}));

    // A bridge that never registered leaves the slot alone when it goes.
    m_bridge.SetDeviceNotify(0, first.Callback());
    { CVendorDllBridge bystander(STANDIN_DLL); }
    m_hooks.Raise(kBridgeRemoved);
    // Exactly one event: those raised while the later bridge held the slot, and after it went,
    // never reached this log.
    EXPECT_EQ(first.Events(), (std::vector<std::uint32_t>{kBridgeRemoved}));
}

TEST(VendorDllChoice, AutoAndDllPathTakeTheVendorLibrary) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    std::unique_ptr<IEepromBridge> bridge;
    CReason error;
    // No USBIOX.DLL beside the test program: the real bridge, absent, never the simulator.
    ASSERT_TRUE(CreateBridge("auto", bridge, error)) << error.Text(ELanguage::kEnglish);
    ASSERT_NE(dynamic_cast<CVendorDllBridge*>(bridge.get()), nullptr);
    // Creation succeeds even when there is no library to load; the lack shows only as no device.
    EXPECT_EQ(bridge->OpenDevice(0), kNoDevice);

    ASSERT_TRUE(CreateBridge(std::string("dll:") + STANDIN_DLL, bridge, error))
        << error.Text(ELanguage::kEnglish);
    const auto* vendor = dynamic_cast<CVendorDllBridge*>(bridge.get());
    ASSERT_NE(vendor, nullptr);
    EXPECT_TRUE(vendor->IsLoaded());

    EXPECT_FALSE(CreateBridge("dll:", bridge, error));
    const std::string text = error.Text(ELanguage::kEnglish);
    EXPECT_NE(text.find("needs the bridge library's path"), std::string::npos) << text;
}

// The stand-in's fresh chip in memory, attached.
struct SVendorDllSetup {
    SVendorDllSetup() {
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow. Execution goes on after a failure, so the hooks are tested again before Reset is
        // called.
        EXPECT_TRUE(bridge.IsLoaded());
        EXPECT_TRUE(hooks.Found());
        if (hooks.Found())
            hooks.Reset("");
    }
    IEepromBridge& Bridge() { return bridge; }
    // Must stay ahead of hooks, which search for the module this member loads. Both are ready
    // before the constructor's body runs.
    CVendorDllBridge bridge{STANDIN_DLL};
    CStandInHooks hooks;
};

} // namespace

// Runs the shared contract tests on the vendor back-end, with SVendorDllSetup supplying the
// bridge.
INSTANTIATE_TYPED_TEST_SUITE_P(VendorDll, BridgeContract, SVendorDllSetup);
