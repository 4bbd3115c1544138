// The Linux back-end: a 24Cxx on an I2C adapter reached through /dev/i2c-N, events from udev.
#pragma once

#include "download/eeprombridge.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

// "/dev/i2c-N" of the USB-attached adapter with the lowest N under sysfs, or empty.
std::string FindUsbI2cAdapter(const std::filesystem::path& sysfs = "/sys");

class CI2cDevBridge final : public IEepromBridge {
public:
    // adapter: the device node to use, or empty for the first USB-attached adapter.
    explicit CI2cDevBridge(std::string adapter);
    ~CI2cDevBridge() override;
    CI2cDevBridge(const CI2cDevBridge&) = delete;
    CI2cDevBridge& operator=(const CI2cDevBridge&) = delete;

    std::intptr_t OpenDevice(std::uint32_t index) override;
    void CloseDevice(std::uint32_t index) override;
    // The first call starts the udev monitor thread that delivers the events.
    void SetDeviceNotify(std::uint32_t index, BridgeNotify notify) override;
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) override;
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) override;

private:
    void Monitor();
    void CloseLocked();
    // Whether a udev event concerns the adapter this bridge serves.
    bool Concerns(const char* devnode, const char* devpath) const;

    const std::string m_adapter;
    // Held for every transfer and for open and close: the dialog reopens or closes the device
    // on plug events while the worker may be in the middle of a block, and a descriptor closed
    // under the worker could be reused for another adapter.
    std::mutex m_deviceMutex;
    int m_fd = -1;
    std::mutex m_notifyMutex;
    BridgeNotify m_notify;
    std::thread m_monitor;
    int m_stopPipe[2] = {-1, -1};
};
