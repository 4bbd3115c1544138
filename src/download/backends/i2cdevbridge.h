// The Linux back-end: a 24Cxx on an I2C adapter reached through /dev/i2c-N, events from udev.
#pragma once

#include "download/busbridge.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// The system calls the back-end makes, so that tests can stand in for the kernel. Open and
// Ioctl answer -1 with errno set on failure, as the calls themselves do.
class II2cDevSystem {
public:
    virtual int Open(const char* path, int flags) = 0;
    virtual void Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual int Flock(int fd, int operation) = 0;
    // The monotonic clock that bounds the wait for a write cycle.
    virtual std::chrono::nanoseconds Now() = 0;

protected:
    ~II2cDevSystem() = default;
};

// The calls themselves.
II2cDevSystem& RealI2cDevSystem();

struct SI2cAdapter {
    std::string node;   // "/dev/i2c-N"
    std::string name;   // what the driver calls the adapter; empty when unknown
    std::string driver; // the driver of the device the adapter belongs to; empty when unknown
};

// Whether driver belongs to a USB-to-I2C bridge, the only kind of adapter auto takes: other
// USB devices (TV and radio dongles, docks, displays) bring I2C buses of their own too.
bool IsUsbBridgeDriver(std::string_view driver);
// The adapter whose i2c-dev class device is at path (under /sys/class/i2c-dev or its
// /sys/devices form).
SI2cAdapter DescribeAdapter(const std::filesystem::path& path);
// The USB-to-I2C bridge adapter with the lowest N under sysfs.
std::optional<SI2cAdapter> FindUsbBridgeAdapter(const std::filesystem::path& sysfs = "/sys");

// The bridge event that a udev event (action "add" or "remove") of the i2c-dev device at
// devnode means. A named adapter follows that node only. Otherwise (auto) only the removal
// of the open adapter counts, and while none is open, the arrival of a USB-to-I2C bridge.
std::optional<std::uint32_t> BridgeEventFor(std::string_view action, std::string_view devnode,
                                            bool usbBridge, std::string_view namedAdapter,
                                            std::string_view openAdapter);

class CI2cDevBus;

class CI2cDevBridge final : public CBusBridge {
public:
    // adapter: the device node to use, or empty for the first USB-to-I2C bridge.
    explicit CI2cDevBridge(std::string adapter, II2cDevSystem& system = RealI2cDevSystem(),
                           std::filesystem::path sysfs = "/sys");
    ~CI2cDevBridge() override;
    CI2cDevBridge(const CI2cDevBridge&) = delete;
    CI2cDevBridge& operator=(const CI2cDevBridge&) = delete;

    // Takes only a node that does plain I2C transfers.
    std::intptr_t OpenDevice(std::uint32_t index) override;
    void CloseDevice(std::uint32_t index) override;
    // The first call starts the udev monitor thread that delivers the events.
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override;
    // An flock on the adapter's node, which every other descriptor of it is refused, and taken
    // again on a descriptor that a replug opens. Nothing to hold while no adapter is open.
    bool ClaimDevice(std::uint32_t index) override;
    void ReleaseDevice(std::uint32_t index) override;
    // "/dev/i2c-N (NAME)" of the open adapter.
    std::string DeviceName() const override;

private:
    // The open adapter's bus.
    II2cBus* BusFor(int chipType, const SChipInfo& chip) override;
    // A failed transfer gives the system's reason.
    bool Finish(bool done, const SAccess& access) override;
    void Monitor();
    void CloseLocked();
    // The flock on m_fd; false when another descriptor holds it.
    bool LockNode();

    const std::string m_adapter;
    II2cDevSystem& m_system;
    const std::filesystem::path m_sysfs;
    // m_deviceMutex is held for open and close too: the dialog reopens or closes the device on
    // plug events while the worker may be in the middle of a block, and a descriptor closed
    // under the worker could be reused for another adapter.
    int m_fd = -1;
    SI2cAdapter m_open;                // the adapter m_fd belongs to
    std::unique_ptr<CI2cDevBus> m_bus; // on m_fd, for the access under way
    bool m_bClaimed = false;           // a run holds the adapter
    std::mutex m_notifyMutex;
    BridgeNotify m_notify;
    std::thread m_monitor;
    int m_stopPipe[2] = {-1, -1};
};
