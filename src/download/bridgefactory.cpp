#include "download/bridgefactory.h"

#include "doc/coretexts.h"
#include "download/backends/simbridge.h"
#if defined(__linux__)
#include "download/backends/i2cdevbridge.h"
#elif defined(_WIN32)
#include "download/backends/vendordll.h"
#endif

#include <cstdlib>

namespace {

// No bridge at all: nothing opens and no events arrive.
class CNoBridge final : public IEepromBridge {
public:
    std::intptr_t OpenDevice(std::uint32_t) override { return kNoDevice; }
    void CloseDevice(std::uint32_t) override {}
    void SetDeviceNotify(std::uint32_t, BridgeNotify) override {}
    bool WriteEeprom(std::uint32_t, int, std::uint32_t, std::uint32_t,
                     const std::uint8_t*) override {
        return false;
    }
    bool ReadEeprom(std::uint32_t, int, std::uint32_t, std::uint32_t, std::uint8_t*) override {
        return false;
    }
};

// The platform's real bridge.
std::unique_ptr<IEepromBridge> MakeAutoBridge() {
#if defined(__linux__)
    return std::make_unique<CI2cDevBridge>(std::string());
#elif defined(_WIN32)
    return std::make_unique<CVendorDllBridge>();
#else
    return std::make_unique<CNoBridge>();
#endif
}

} // namespace

bool CreateBridge(std::string_view selection, std::unique_ptr<IEepromBridge>& bridge,
                  CReason& reason) {
    if (selection.empty() || selection == "auto") {
        bridge = MakeAutoBridge();
        return true;
    }
    if (selection == "none") {
        bridge = std::make_unique<CNoBridge>();
        return true;
    }
    if (selection.starts_with("sim") &&
        (selection.size() == 3 || selection[3] == ':' || selection[3] == ',')) {
        return CreateSimBridge(selection.substr(3), bridge, reason);
    }
#if defined(__linux__)
    if (selection.starts_with("i2c:")) {
        if (selection.size() == 4) {
            reason = texts::kBridgeI2cNeedsDevice;
            return false;
        }
        bridge = std::make_unique<CI2cDevBridge>(std::string(selection.substr(4)));
        return true;
    }
#elif defined(_WIN32)
    if (selection.starts_with("dll:")) {
        if (selection.size() == 4) {
            reason = texts::kBridgeDllNeedsPath;
            return false;
        }
        bridge = std::make_unique<CVendorDllBridge>(std::string(selection.substr(4)));
        return true;
    }
#endif
    reason = CReason(texts::kBridgeUnknown, {selection});
    return false;
}

bool CreateBridgeFromEnvironment(std::unique_ptr<IEepromBridge>& bridge, CReason& reason) {
    const char* value = std::getenv(kBridgeVariable);
    if (!CreateBridge(value ? value : "", bridge, reason)) {
        reason = ReasonAbout(kBridgeVariable, std::move(reason));
        return false;
    }
    return true;
}

std::string BridgeSelectionText() {
    const char* value = std::getenv(kBridgeVariable);
    return value && *value ? value : "auto";
}
