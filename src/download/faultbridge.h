// Faults shown on purpose by any bridge: the bridge's own operations, wrapped so that chosen
// blocks fail and chosen bytes read back wrong. The simulator takes them from its options; tests
// put them over every back-end.
#pragma once

#include "download/eeprombridge.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A block is the 1024 bytes from 1024 x K.
struct SBridgeFaults {
    std::optional<std::uint32_t> failWriteBlock; // a write stops where it reaches the block
    std::optional<std::uint32_t> failReadBlock;  // a read that reaches the block fails
    std::vector<std::uint32_t> corruptAddresses; // these bytes read back inverted

    bool Any() const { return failWriteBlock || failReadBlock || !corruptAddresses.empty(); }
};

class CFaultBridge final : public IEepromBridge {
public:
    static constexpr std::uint32_t kBlockSize = 1024;

    // Over a bridge that outlives this one.
    CFaultBridge(IEepromBridge& inner, SBridgeFaults faults);
    // Over a bridge that this one owns.
    CFaultBridge(std::unique_ptr<IEepromBridge> inner, SBridgeFaults faults);

    IEepromBridge& Inner() const { return m_inner; }

    std::intptr_t OpenDevice(std::uint32_t index) override { return m_inner.OpenDevice(index); }
    void CloseDevice(std::uint32_t index) override { m_inner.CloseDevice(index); }
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override {
        m_inner.SetDeviceNotify(index, std::move(notify));
    }
    // The bytes before a failing block are written; the write then fails.
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override;
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override;
    bool ClaimDevice(std::uint32_t index) override { return m_inner.ClaimDevice(index); }
    void ReleaseDevice(std::uint32_t index) override { m_inner.ReleaseDevice(index); }
    // Empty after an injected failure: a chip that does not acknowledge gives no reason.
    std::string LastError() const override;
    std::string DeviceName() const override { return m_inner.DeviceName(); }

private:
    std::unique_ptr<IEepromBridge> m_owned;
    IEepromBridge& m_inner;
    const SBridgeFaults m_faults;
    std::atomic<bool> m_bInjected = false; // the latest write or read failed on purpose
};
