#include "download/backends/i2cdevbridge.h"

#include "doc/coretexts.h"
#include "download/chiptypes.h"
#include "download/i2cbus.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// I2C_RDWR takes at most this many messages per call.
constexpr std::size_t kMaxMessages = 42;

// The drivers of USB-to-I2C bridges, as sysfs names them. The CH341 has no driver in the
// kernel itself; these are the names its common out-of-tree drivers register.
constexpr std::string_view kUsbBridgeDrivers[] = {
    "i2c-ch341-usb", "i2c-ch341",      "ch341-i2c",          "ch341-buses",
    "cp2112",        "mcp2221",        "i2c-tiny-usb",       "ft260",
    "dln2-i2c",      "i2c-diolan-u2c", "i2c-robotfuzz-osif",
};

// Passes each call straight to the system, so errno is still that of the call when the code below
// reads it after a failure.
class CRealSystem final : public II2cDevSystem {
public:
    int Open(const char* path, int flags) override { return open(path, flags); }
    void Close(int fd) override { close(fd); }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        return ioctl(fd, request, argument);
    }
    int Flock(int fd, int operation) override { return flock(fd, operation); }
    // The steady clock does not jump when the wall clock is set, so differences between two
    // readings stay valid.
    std::chrono::nanoseconds Now() override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
};

std::string Reason(int error) {
    return std::generic_category().message(error);
}

} // namespace

// Lives for one CI2cDevBridge::Transfer, which holds m_deviceMutex meanwhile. It borrows the
// descriptor and leaves closing it to the bridge.
class CI2cDevBus final : public II2cBus {
public:
    CI2cDevBus(II2cDevSystem& system, int fd) : m_system(system), m_fd(fd) {}

    // Done only when the kernel reports every message transferred.
    EI2cResult Transfer(std::span<const SI2cMessage> messages) override {
        // Must come before the loop, as raw has room for kMaxMessages entries: 43 messages end
        // here with nothing sent.
        if (messages.size() > kMaxMessages) {
            error = EINVAL;
            return EI2cResult::Failed;
        }
        i2c_msg raw[kMaxMessages];
        for (std::size_t i = 0; i < messages.size(); ++i) {
            raw[i].addr = messages[i].address;
            raw[i].flags = messages[i].read ? I2C_M_RD : 0;
            raw[i].len = messages[i].length;
            raw[i].buf = messages[i].data;
        }
        i2c_rdwr_ioctl_data request{raw, static_cast<__u32>(messages.size())};
        const int done = m_system.Ioctl(m_fd, I2C_RDWR, &request);
        if (done == static_cast<int>(messages.size()))
            return EI2cResult::Done;
        // A short count, such as 1 of 2 messages, is no system call failure and leaves errno
        // meaningless, so EIO stands in for it.
        error = done < 0 ? errno : EIO;
        // The core refuses what an adapter's limits exclude with EOPNOTSUPP; drivers that
        // check lengths themselves answer EINVAL or EMSGSIZE.
        const bool tooLong =
            done < 0 && (error == EOPNOTSUPP || error == EINVAL || error == EMSGSIZE);
        return tooLong ? EI2cResult::TooLong : EI2cResult::Failed;
    }

    std::chrono::nanoseconds Now() override { return m_system.Now(); }

    int error = 0; // errno of the latest failed transfer

private:
    II2cDevSystem& m_system;
    int m_fd;
};

namespace {

// N of a name "i2c-N".
std::optional<unsigned> AdapterNumber(const std::string& name) {
    if (!name.starts_with("i2c-"))
        return std::nullopt;
    unsigned number = 0;
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    // All that follows the prefix must be digits: "i2c-12" gives 12, while "i2c-", "i2c-12a" and a
    // number too big for unsigned give nothing.
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return number;
}

// A missing or unreadable file gives an empty string, which DeviceName takes as "no name".
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The driver of the nearest device above path that has one: the adapter's own device has
// none, its parent (a USB interface, a HID device, a platform cell) names the bridge.
std::string DriverAbove(const fs::path& path) {
    std::error_code ec;
    // The class entry is a symbolic link; canonical resolves it to the real device path, whose
    // parents are the hardware above the adapter. If that fails, ec keeps the loop from starting
    // and the result is empty.
    for (fs::path at = fs::canonical(path, ec); !ec && at.has_relative_path();
         at = at.parent_path()) {
        const fs::path driver = fs::read_symlink(at / "driver", ec);
        if (!ec)
            return driver.filename().string();
        // Having no driver link is normal on the way up; an error left in ec would end the loop at
        // the first such level.
        ec.clear();
    }
    return {};
}

} // namespace

II2cDevSystem& RealI2cDevSystem() {
    static CRealSystem system;
    return system;
}

// Compares whole names, so the empty string DriverAbove returns when it finds no driver matches
// nothing.
bool IsUsbBridgeDriver(std::string_view driver) {
    return std::ranges::find(kUsbBridgeDrivers, driver) != std::end(kUsbBridgeDrivers);
}

SI2cAdapter DescribeAdapter(const fs::path& path) {
    return {"/dev/" + path.filename().string(), FirstLine(path / "name"), DriverAbove(path)};
}

std::optional<SI2cAdapter> FindUsbBridgeAdapter(const fs::path& sysfs) {
    std::error_code ec;
    std::optional<unsigned> best;
    std::optional<SI2cAdapter> found;
    // With ec, a missing class directory (i2c-dev not loaded) gives an empty loop and so no
    // adapter, instead of an exception.
    for (const auto& entry : fs::directory_iterator(sysfs / "class/i2c-dev", ec)) {
        const std::optional<unsigned> number = AdapterNumber(entry.path().filename().string());
        // Directory order is not defined, so the lowest number decides. best moves only for USB
        // bridges: of i2c-9, i2c-0 and i2c-7, where i2c-0 is a graphics card's bus, i2c-7 is
        // found.
        if (!number || (best && *best <= *number))
            continue;
        SI2cAdapter adapter = DescribeAdapter(entry.path());
        if (IsUsbBridgeDriver(adapter.driver)) {
            best = number;
            found = std::move(adapter);
        }
    }
    return found;
}

std::optional<std::uint32_t> BridgeEventFor(std::string_view action, std::string_view devnode,
                                            bool usbBridge, std::string_view namedAdapter,
                                            std::string_view openAdapter) {
    const bool add = action == "add";
    if (!add && action != "remove")
        return std::nullopt;
    // A named adapter reacts to its own node alone, whatever its driver. Without a name, an add
    // counts only while nothing is open, and a remove only for the open node: with /dev/i2c-7
    // open, /dev/i2c-8 coming or going gives no event.
    bool concerns = false;
    if (!namedAdapter.empty())
        concerns = devnode == namedAdapter;
    else if (add)
        concerns = openAdapter.empty() && usbBridge;
    else
        concerns = !openAdapter.empty() && devnode == openAdapter;
    if (!concerns)
        return std::nullopt;
    return add ? kBridgeAttached : kBridgeRemoved;
}

CI2cDevBridge::CI2cDevBridge(std::string adapter, II2cDevSystem& system, fs::path sysfs)
    : m_adapter(std::move(adapter)), m_system(system), m_sysfs(std::move(sysfs)) {}

// The join comes before the pipe is closed, or Monitor could poll a closed or reused descriptor.
// The bridge must not be destroyed inside its notify callback, which runs on the thread joined
// here.
CI2cDevBridge::~CI2cDevBridge() {
    if (m_monitor.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = write(m_stopPipe[1], &stop, 1);
        m_monitor.join();
    }
    for (int fd : m_stopPipe) {
        if (fd >= 0)
            close(fd);
    }
    CloseDevice(0);
}

std::intptr_t CI2cDevBridge::OpenDevice(std::uint32_t index) {
    if (index != 0)
        return kNoDevice;
    std::lock_guard lock(m_deviceMutex);
    CloseLocked(); // after a replug the adapter may have another number
    SI2cAdapter adapter;
    if (m_adapter.empty()) {
        std::optional<SI2cAdapter> found = FindUsbBridgeAdapter(m_sysfs);
        if (!found) {
            m_lastError = texts::kI2cNoUsbAdapter;
            return kNoDevice;
        }
        adapter = std::move(*found);
    } else {
        adapter = DescribeAdapter(m_sysfs / "class/i2c-dev" / fs::path(m_adapter).filename());
        adapter.node = m_adapter;
    }
    const int fd = m_system.Open(adapter.node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        m_lastError =
            error == EACCES || error == EPERM
                ? texts::FillPlaceholders(texts::kI2cPermissionDenied, {adapter.node})
                : texts::FillPlaceholders(texts::kI2cCannotOpen, {adapter.node, Reason(error)});
        return kNoDevice;
    }
    unsigned long functions = 0;
    const bool isAdapter = m_system.Ioctl(fd, I2C_FUNCS, &functions) >= 0;
    if (!isAdapter || (functions & I2C_FUNC_I2C) == 0) {
        m_system.Close(fd);
        m_lastError = texts::FillPlaceholders(
            isAdapter ? texts::kI2cNoPlainTransfers : texts::kI2cNotAnAdapter, {adapter.node});
        return kNoDevice;
    }
    m_fd = fd;
    m_open = std::move(adapter);
    m_limits = {};
    m_lastError.clear();
    if (m_bClaimed && !LockNode()) { // another process took the adapter while it was away
        m_lastError = texts::kDownloadBridgeBusy;
        CloseLocked();
        return kNoDevice;
    }
    return fd;
}

// Needs m_deviceMutex held and a node open. Only a lock held elsewhere counts as failure; other
// flock errors are let through, so a node that cannot be locked stays usable.
bool CI2cDevBridge::LockNode() {
    return m_system.Flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool CI2cDevBridge::ClaimDevice(std::uint32_t index) {
    if (index != 0)
        return true;
    std::lock_guard lock(m_deviceMutex);
    // Claims are not counted: a second one fails even within this bridge. With no node open the
    // claim is just recorded, and OpenDevice takes the lock later.
    if (m_bClaimed || (m_fd >= 0 && !LockNode()))
        return false;
    m_bClaimed = true;
    return true;
}

void CI2cDevBridge::ReleaseDevice(std::uint32_t index) {
    if (index != 0)
        return;
    std::lock_guard lock(m_deviceMutex);
    if (m_bClaimed && m_fd >= 0)
        m_system.Flock(m_fd, LOCK_UN);
    m_bClaimed = false;
}

// The caller holds m_deviceMutex. m_bClaimed is left as it is, so a claim outlives a replug;
// clearing m_open lets Monitor report the next bridge plugged in.
void CI2cDevBridge::CloseLocked() {
    if (m_fd >= 0)
        m_system.Close(m_fd);
    m_fd = -1;
    m_open = {};
}

void CI2cDevBridge::CloseDevice(std::uint32_t index) {
    if (index != 0)
        return;
    std::lock_guard lock(m_deviceMutex);
    CloseLocked();
}

II2cBus* CI2cDevBridge::BusFor(int, const SChipInfo&) {
    if (m_fd < 0) {
        m_lastError = texts::kI2cNotOpen;
        return nullptr;
    }
    m_bus = std::make_unique<CI2cDevBus>(m_system, m_fd);
    return m_bus.get();
}

bool CI2cDevBridge::Finish(bool done, const SAccess&) {
    if (!done && m_bus->error != 0)
        m_lastError =
            texts::FillPlaceholders(texts::kI2cTransferFailed, {m_open.node, Reason(m_bus->error)});
    return done;
}

std::string CI2cDevBridge::DeviceName() const {
    std::lock_guard lock(m_deviceMutex);
    if (m_fd < 0)
        return {};
    // Gives, for example, "/dev/i2c-7 (name)", or the node alone if sysfs had no name.
    return m_open.name.empty() ? m_open.node : m_open.node + " (" + m_open.name + ")";
}

void CI2cDevBridge::SetDeviceNotify(std::uint32_t index, BridgeNotify notify) {
    if (index != 0)
        return;
    {
        std::lock_guard lock(m_notifyMutex);
        m_notify = std::move(notify);
    }
    // Pipe and thread are made once; later calls only swap the callback. If the thread could not
    // start, the next call tries again with the same pipe.
    if (m_monitor.joinable() || (m_stopPipe[0] < 0 && pipe2(m_stopPipe, O_CLOEXEC) != 0))
        return;
    try {
        m_monitor = std::thread(&CI2cDevBridge::Monitor, this);
    } catch (const std::system_error&) {
        // without the thread the bridge still works, only without plug events
    }
}

void CI2cDevBridge::Monitor() {
    udev* context = udev_new();
    // The "udev" source reports a device after udev has run its rules, so the node and its
    // permissions are in place when an add arrives; "kernel" events would come too early.
    udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "i2c-dev", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor)
            udev_monitor_unref(monitor);
        if (context)
            udev_unref(context);
        return; // no udev: the bridge works, only without plug events
    }
    pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Checked before the device, so stopping wins over plug events still queued.
        if (fds[1].revents != 0)
            break;
        udev_device* device = udev_monitor_receive_device(monitor);
        // The filter can discard a message after poll has reported it, so null here is no reason
        // to stop.
        if (!device)
            continue;
        const char* action = udev_device_get_action(device);
        const char* devnode = udev_device_get_devnode(device);
        const char* syspath = udev_device_get_syspath(device);
        std::optional<std::uint32_t> event;
        if (action && devnode) {
            const bool bridge =
                m_adapter.empty() && syspath && IsUsbBridgeDriver(DriverAbove(syspath));
            std::string open;
            {
                std::lock_guard lock(m_deviceMutex);
                // Copied under the lock, as OpenDevice may change it on another thread; during a
                // transfer this waits for its end.
                open = m_open.node;
            }
            event = BridgeEventFor(action, devnode, bridge, m_adapter, open);
        }
        // action and devnode point into device, so the event must be worked out before this.
        udev_device_unref(device);
        if (event) {
            BridgeNotify notify;
            {
                std::lock_guard lock(m_notifyMutex);
                // Called from a copy with no lock held, so the callback may itself open the device
                // or call SetDeviceNotify without deadlock. A callback just replaced can therefore
                // still run once more.
                notify = m_notify;
            }
            if (notify)
                notify(*event);
        }
    }
    udev_monitor_unref(monitor);
    udev_unref(context);
}
