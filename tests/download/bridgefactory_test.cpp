// Choosing the back-end from TESSARA_BRIDGE.
#include "download/backends/simbridge.h"
#if defined(__linux__)
#include "download/backends/i2cdevbridge.h"
#endif
#include "corelanguage.h"
#include "download/bridgefactory.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeFactory, KnownSelections) {
    struct SCase {
        std::string_view selection;
        bool sim;
        bool opens;
    };
    // auto is only checked not to be the simulator: opening it could reach a real adapter.
    const SCase cases[] = {
        {"sim", true, true},    {"sim,absent", true, false}, {"sim,fail-write=1", true, true},
        {"none", false, false}, {"auto", false, true},       {"", false, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.selection);
        std::unique_ptr<IEepromBridge> bridge;
        std::string error;
        ASSERT_TRUE(CreateBridge(c.selection, bridge, error)) << error;
        ASSERT_TRUE(bridge);
        // Faults are shown over the simulator.
        IEepromBridge* chip = bridge.get();
        if (const auto* faults = dynamic_cast<CFaultBridge*>(chip))
            chip = &faults->Inner();
        EXPECT_EQ(dynamic_cast<CSimBridge*>(chip) != nullptr, c.sim);
        if (c.sim || c.selection == "none") {
            EXPECT_EQ(bridge->OpenDevice(0) != kNoDevice, c.opens);
        }
    }
}

TEST(BridgeFactory, UnknownSelectionsSayWhy) {
    const CCoreLanguageScope english(ELanguage::kEnglish);
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"usb", "unknown bridge 'usb'"},
        {"simulator", "unknown bridge"},
        {"sim,bogus", "unknown sim option"},
#if defined(__linux__)
        {"i2c:", "needs the adapter"},
        {"dll:x.dll", "unknown bridge"},
#else
        {"i2c:/dev/i2c-1", "unknown bridge"},
#endif
    };
    for (const auto& [selection, reason] : cases) {
        SCOPED_TRACE(selection);
        std::unique_ptr<IEepromBridge> bridge;
        std::string error;
        EXPECT_FALSE(CreateBridge(selection, bridge, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_FALSE(bridge);
    }
}

#if defined(__linux__)
TEST(BridgeFactory, NamedAdapterThatIsMissingHasNoDevice) {
    std::unique_ptr<IEepromBridge> bridge;
    std::string error;
    ASSERT_TRUE(CreateBridge("i2c:/nonexistent/i2c-7", bridge, error));
    EXPECT_EQ(bridge->OpenDevice(0), kNoDevice);
    std::uint8_t byte = 0;
    EXPECT_FALSE(bridge->ReadEeprom(0, 0, 0, 1, &byte));
}
#endif

} // namespace
