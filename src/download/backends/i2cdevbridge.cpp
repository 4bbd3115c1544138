#include "download/backends/i2cdevbridge.h"

#include "download/chiptypes.h"
#include "download/eeprom24cxx.h"
#include "download/i2cbus.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// I2C_RDWR takes at most this many messages per call.
constexpr std::size_t kMaxMessages = 42;

class CI2cDevBus final : public II2cBus {
public:
    explicit CI2cDevBus(int fd) : m_fd(fd) {}

    bool Transfer(std::span<const SI2cMessage> messages) override {
        if (messages.size() > kMaxMessages)
            return false;
        i2c_msg raw[kMaxMessages];
        for (std::size_t i = 0; i < messages.size(); ++i) {
            raw[i].addr = messages[i].address;
            raw[i].flags = messages[i].read ? I2C_M_RD : 0;
            raw[i].len = messages[i].length;
            raw[i].buf = messages[i].data;
        }
        i2c_rdwr_ioctl_data request{raw, static_cast<__u32>(messages.size())};
        return ioctl(m_fd, I2C_RDWR, &request) >= 0;
    }

    std::chrono::nanoseconds Now() override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }

private:
    int m_fd;
};

// N of a name "i2c-N".
std::optional<unsigned> AdapterNumber(const std::string& name) {
    if (!name.starts_with("i2c-"))
        return std::nullopt;
    unsigned number = 0;
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return number;
}

} // namespace

std::string FindUsbI2cAdapter(const std::filesystem::path& sysfs) {
    std::error_code ec;
    std::optional<unsigned> best;
    for (const auto& entry : std::filesystem::directory_iterator(sysfs / "class/i2c-dev", ec)) {
        const std::optional<unsigned> number = AdapterNumber(entry.path().filename().string());
        if (!number || (best && *best <= *number))
            continue;
        const std::filesystem::path device = std::filesystem::canonical(entry.path(), ec);
        if (!ec && device.string().find("/usb") != std::string::npos)
            best = number;
    }
    return best ? "/dev/i2c-" + std::to_string(*best) : std::string();
}

CI2cDevBridge::CI2cDevBridge(std::string adapter) : m_adapter(std::move(adapter)) {}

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
    const std::string node = m_adapter.empty() ? FindUsbI2cAdapter() : m_adapter;
    if (node.empty())
        return kNoDevice;
    const int fd = open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return kNoDevice;
    m_fd = fd;
    return fd;
}

void CI2cDevBridge::CloseLocked() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void CI2cDevBridge::CloseDevice(std::uint32_t index) {
    if (index != 0)
        return;
    std::lock_guard lock(m_deviceMutex);
    CloseLocked();
}

bool CI2cDevBridge::WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                                std::uint32_t length, const std::uint8_t* data) {
    const SChipInfo* chip = GetChipInfo(chipType);
    std::lock_guard lock(m_deviceMutex);
    if (index != 0 || !chip || m_fd < 0 || length > kMaxTransferLength)
        return false;
    CI2cDevBus bus(m_fd);
    return Write24cxx(bus, *chip, address, {data, length});
}

bool CI2cDevBridge::ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                               std::uint32_t length, std::uint8_t* buffer) {
    const SChipInfo* chip = GetChipInfo(chipType);
    std::lock_guard lock(m_deviceMutex);
    if (index != 0 || !chip || m_fd < 0 || length > kMaxTransferLength)
        return false;
    CI2cDevBus bus(m_fd);
    return Read24cxx(bus, *chip, address, {buffer, length});
}

void CI2cDevBridge::SetDeviceNotify(std::uint32_t index, BridgeNotify notify) {
    if (index != 0)
        return;
    {
        std::lock_guard lock(m_notifyMutex);
        m_notify = std::move(notify);
    }
    if (m_monitor.joinable() || (m_stopPipe[0] < 0 && pipe2(m_stopPipe, O_CLOEXEC) != 0))
        return;
    try {
        m_monitor = std::thread(&CI2cDevBridge::Monitor, this);
    } catch (const std::system_error&) {
        // without the thread the bridge still works, only without plug events
    }
}

bool CI2cDevBridge::Concerns(const char* devnode, const char* devpath) const {
    if (!m_adapter.empty())
        return devnode && m_adapter == devnode;
    return devpath && std::strstr(devpath, "/usb") != nullptr;
}

void CI2cDevBridge::Monitor() {
    udev* context = udev_new();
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
        if (fds[1].revents != 0)
            break;
        udev_device* device = udev_monitor_receive_device(monitor);
        if (!device)
            continue;
        const char* action = udev_device_get_action(device);
        std::optional<std::uint32_t> event;
        if (action && Concerns(udev_device_get_devnode(device), udev_device_get_devpath(device))) {
            if (std::strcmp(action, "add") == 0)
                event = kBridgeAttached;
            else if (std::strcmp(action, "remove") == 0)
                event = kBridgeRemoved;
        }
        udev_device_unref(device);
        if (event) {
            BridgeNotify notify;
            {
                std::lock_guard lock(m_notifyMutex);
                notify = m_notify;
            }
            if (notify)
                notify(*event);
        }
    }
    udev_monitor_unref(monitor);
    udev_unref(context);
}
