// The Windows back-end: the bridge vendor's interface library, loaded at run time by its five
// functions.
#pragma once

#include "doc/processlock.h"
#include "download/eeprombridge.h"

#include <memory>
#include <mutex>
#include <string>

// A library that cannot be loaded, or lacks any of the five functions, behaves as a bridge
// that is not attached: OpenDevice answers kNoDevice, writes and reads fail, no events arrive,
// and LastError says why, naming the path tried.
// The library stays loaded for the rest of the process once it served, because its own
// notification thread may still call in.
class CVendorDllBridge final : public IEepromBridge {
public:
    static constexpr const char* kDefaultLibrary = "USBIOX.DLL";

    // library: a file name or path in the process's code page, as the environment gives it.
    // A bare name is looked for beside the program and in the system folders, never in the
    // current folder or on PATH, so a stray file there cannot pose as the bridge.
    explicit CVendorDllBridge(const std::string& library = kDefaultLibrary);
    ~CVendorDllBridge() override;
    CVendorDllBridge(const CVendorDllBridge&) = delete;
    CVendorDllBridge& operator=(const CVendorDllBridge&) = delete;

    // True when the library and all five functions were found.
    bool IsLoaded() const;

    std::intptr_t OpenDevice(std::uint32_t index) override;
    // Why the latest OpenDevice failed: the library's load failure, or its own "no device".
    CReason LastError() const override;
    void CloseDevice(std::uint32_t index) override;
    // The library's callback carries no context, so the callback lives in one process-wide
    // slot: a later bridge's registration replaces an earlier one's. Once this returns, the
    // previous callback is no longer running and is never called again.
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override;
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override;
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override;
    // A named mutex of the machine per device index: every copy of the library, in any process
    // and session, drives the same USB devices.
    bool ClaimDevice(std::uint32_t index) override;
    void ReleaseDevice(std::uint32_t index) override;

private:
    struct SLibrary;
    std::unique_ptr<SLibrary> m_library; // null when the library or a function is missing
    bool m_registered = false;           // this bridge put its callback in the slot
    std::string m_path;                  // where the library was loaded from
    CReason m_loadError;                 // why the library cannot serve; empty when it can
    CReason m_lastError;
    std::mutex m_claimMutex;
    bool m_bClaimed = false;
    CProcessLock m_lock;
};
