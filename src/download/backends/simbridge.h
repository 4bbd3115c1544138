// The simulator back-end: a virtual 24Cxx behind the bridge operations, optionally kept in a file.
#pragma once

#include "doc/reason.h"
#include "download/backends/processlock.h"
#include "download/backends/simchip.h"
#include "download/eeprombridge.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SSimOptions {
    std::string file; // empty: the chip lives in memory only
    SSimFaults faults;
    bool absent = false;   // no bridge attached until an attach event
    bool realtime = false; // every write and read also takes its simulated time on the clock
    std::uint32_t busHz = CSim24cxx::kDefaultBusHz;
};

// Parses what follows "sim" in TESSARA_BRIDGE: [:FILE][,OPTION...] with the options
// fail-write=K, fail-read=K, corrupt=ADDR, absent, realtime. FILE cannot contain a comma.
bool ParseSimOptions(std::string_view text, SSimOptions& options, CReason& reason);

// The socket holds the chip type of the latest access. Without a file, an access naming
// another type swaps the chip and keeps the contents up to the smaller capacity. With a
// file, the file is the chip: its size is exactly one chip type's capacity (a missing or
// empty file is an empty socket, filled 0xFF by the first access for that access's type) and
// accesses naming any other type fail, so a stored chip is never cut or grown. A claim locks
// the file against every other bridge on it, in any process.
class CSimBridge final : public IEepromBridge {
public:
    // False with a reason, at once, when the file is no regular file (a folder, a FIFO, a
    // device), its size fits no chip type, it cannot be read or written, or it is missing and
    // so is its folder.
    static bool Create(SSimOptions options, std::unique_ptr<CSimBridge>& bridge, CReason& reason);

    std::intptr_t OpenDevice(std::uint32_t index) override;
    void CloseDevice(std::uint32_t index) override;
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override;
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override;
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override;
    bool ClaimDevice(std::uint32_t index) override;
    void ReleaseDevice(std::uint32_t index) override;
    // Why the file could not be made or written.
    CReason LastError() const override;

    // Test API. Plugs the bridge in (kBridgeAttached) or pulls it out (kBridgeRemoved) and
    // delivers the event from a thread of the simulator; returns once it was delivered.
    void RaiseEvent(std::uint32_t event);
    // The chip's array; empty while no chip has been accessed.
    std::vector<std::uint8_t> Contents() const;
    std::optional<int> FittedChipType() const;
    // Virtual time the bus and the chip's write cycles have taken so far.
    std::chrono::nanoseconds Elapsed() const;

private:
    explicit CSimBridge(SSimOptions options);
    // The chip for an access of chipType, fitting or swapping it; nullptr when refused.
    CSim24cxx* ChipFor(int chipType);
    // The chip the file holds, opened for writing; none while it is an empty socket.
    bool LoadFile(CReason& reason);
    bool Usable(std::uint32_t index, std::uint32_t length) const;
    bool StoreRange(std::uint32_t address, std::uint32_t length);
    // With realtime, waits outside the lock until the simulated time since start has passed.
    void TakeTime(std::chrono::steady_clock::time_point start, std::chrono::nanoseconds simulated);
    // One block access under the lock: access(chip) runs on the fitted chip, then the simulated
    // time it took passes outside the lock. False when the access is refused or fails.
    template <typename Access>
    bool Transfer(std::uint32_t index, int chipType, std::uint32_t length, Access access);

    SSimOptions m_options;
    mutable std::mutex m_mutex;
    std::optional<CSim24cxx> m_chip;
    std::optional<int> m_chipType;
    std::fstream m_file;
    bool m_present;
    bool m_open = false;
    bool m_bClaimed = false;
    CProcessLock m_lock;
    CReason m_lastError;
    BridgeNotify m_notify;
};
