// The USB-to-I2C bridge's five operations, as every back-end offers them.
#pragma once

#include "doc/reason.h"

#include <cstdint>
#include <functional>
#include <string>

// What OpenDevice returns when no bridge is there (all bits set).
inline constexpr std::intptr_t kNoDevice = -1;
// Longest write or read a single call accepts.
inline constexpr std::uint32_t kMaxTransferLength = 1024;
// Notification event values.
inline constexpr std::uint32_t kBridgeAttached = 3;
inline constexpr std::uint32_t kBridgeRemoved = 0;

// Called from a thread of the back-end, never from the caller's own thread.
using BridgeNotify = std::function<void(std::uint32_t event)>;

class IEepromBridge {
public:
    virtual ~IEepromBridge() = default;

    // kNoDevice when no bridge is attached; any other value means open and usable.
    virtual std::intptr_t OpenDevice(std::uint32_t index) = 0;
    virtual void CloseDevice(std::uint32_t index) = 0;
    // Replaces the callback; it then receives kBridgeAttached / kBridgeRemoved.
    virtual void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) = 0;
    // chipType is a position in the chip table; length at most kMaxTransferLength.
    // False when anything failed, including an access past the chip's capacity.
    virtual bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                             std::uint32_t length, const std::uint8_t* data) = 0;
    virtual bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                            std::uint32_t length, std::uint8_t* buffer) = 0;

    // One download, verify or read at a time per bridge, across processes: a run claims the
    // device first and releases it at its end. False at once, holding nothing, while another
    // run (in this process or another) holds it. Where the system offers no lock, the claim
    // holds nothing and succeeds; the accesses then fail with their own reasons.
    virtual bool ClaimDevice(std::uint32_t index) {
        (void)index;
        return true;
    }
    virtual void ReleaseDevice(std::uint32_t index) { (void)index; }

    // Why the latest failed open, write or read failed, for the user; empty when the
    // back-end cannot tell. Ask it from the thread that made the call, or after that thread
    // has ended.
    virtual CReason LastError() const { return {}; }
    // The open device, for the user (e.g. an adapter's node and name); empty when none is
    // open or there is nothing to name.
    virtual std::string DeviceName() const { return {}; }
};

// Holds the claim of device 0 for a scope.
class CDeviceClaim {
public:
    explicit CDeviceClaim(IEepromBridge& bridge)
        : m_bridge(bridge), m_bHeld(bridge.ClaimDevice(0)) {}
    ~CDeviceClaim() {
        if (m_bHeld)
            m_bridge.ReleaseDevice(0);
    }
    CDeviceClaim(const CDeviceClaim&) = delete;
    CDeviceClaim& operator=(const CDeviceClaim&) = delete;

    // False when another run holds the bridge.
    bool IsHeld() const { return m_bHeld; }

private:
    IEepromBridge& m_bridge;
    const bool m_bHeld;
};
