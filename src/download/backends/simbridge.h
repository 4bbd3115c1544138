// The simulator back-end: a virtual 24Cxx behind the bridge operations, optionally kept in a file.
#pragma once

#include "doc/processlock.h"
#include "download/backends/simchip.h"
#include "download/busbridge.h"
#include "download/faultbridge.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SSimOptions {
    std::string file;      // empty: the chip lives in memory only
    bool absent = false;   // no bridge attached until an attach event
    bool realtime = false; // every write and read also takes its simulated time on the clock
    std::uint32_t busHz = CSim24cxx::kDefaultBusHz;
};

// Parses what follows "sim" in TESSARA_BRIDGE: [:FILE][,OPTION...] with the options
// fail-write=K, fail-read=K, corrupt=ADDR (the faults, which a CFaultBridge over the simulator
// shows), absent, realtime. FILE cannot contain a comma.
bool ParseSimOptions(std::string_view text, SSimOptions& options, SBridgeFaults& faults,
                     CReason& reason);

// The socket holds the chip type of the latest access. Without a file, an access naming
// another type swaps the chip and keeps the contents up to the smaller capacity. With a
// file, the file is the chip: its size is exactly one chip type's capacity (a missing or
// empty file is an empty socket, filled 0xFF by the first access for that access's type) and
// accesses naming any other type fail, so a stored chip is never cut or grown. A claim locks
// the file against every other bridge on it, in any process.
class CSimBridge final : public CBusBridge {
public:
    // False with a reason, at once, when the file is no regular file (a folder, a FIFO, a
    // device), its size fits no chip type, it cannot be read or written, or it is missing and
    // so is its folder.
    static bool Create(SSimOptions options, std::unique_ptr<CSimBridge>& bridge, CReason& reason);

    std::intptr_t OpenDevice(std::uint32_t index) override;
    void CloseDevice(std::uint32_t index) override;
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override;
    bool ClaimDevice(std::uint32_t index) override;
    void ReleaseDevice(std::uint32_t index) override;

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
    // The fitted chip while the bridge is attached and open; LastError() says why the file could
    // not be made.
    II2cBus* BusFor(int chipType, const SChipInfo& chip) override;
    // A write that failed part-way may still have changed some of its pages: they go to the file.
    bool Finish(bool done, const SAccess& access) override;
    // With realtime, waits until the simulated time since start has passed.
    void Pace(std::chrono::steady_clock::time_point start, std::chrono::nanoseconds taken) override;
    // The chip for an access of chipType, fitting or swapping it; nullptr when refused.
    CSim24cxx* ChipFor(int chipType);
    // The chip the file holds, opened for writing; none while it is an empty socket.
    bool LoadFile(CReason& reason);
    bool StoreRange(std::uint32_t address, std::uint32_t length);

    SSimOptions m_options;
    std::optional<CSim24cxx> m_chip;
    std::optional<int> m_chipType;
    std::fstream m_file;
    bool m_present;
    bool m_open = false;
    bool m_bClaimed = false;
    CProcessLock m_lock;
    BridgeNotify m_notify;
};

// The bridge that such a text describes: the simulator, under a CFaultBridge when the text names
// faults; sim, when given, receives the simulator itself. False with the reason.
bool CreateSimBridge(std::string_view text, std::unique_ptr<IEepromBridge>& bridge, CReason& reason,
                     CSimBridge** sim = nullptr);
