#include "download/busbridge.h"

template <typename Protocol>
bool CBusBridge::Transfer(std::uint32_t index, int chipType, const SAccess& access,
                          Protocol protocol) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(m_deviceMutex);
    m_lastError.clear();
    const SChipInfo* chip = GetChipInfo(chipType);
    if (index != 0 || !chip || access.length > kMaxTransferLength)
        return false;
    II2cBus* bus = BusFor(chipType, *chip);
    if (!bus)
        return false;
    const auto before = bus->Now();
    const bool done = Finish(protocol(*bus, *chip), access);
    const auto taken = bus->Now() - before;
    lock.unlock();
    Pace(start, taken);
    return done;
}

bool CBusBridge::WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                             std::uint32_t length, const std::uint8_t* data) {
    return Transfer(index, chipType, {true, address, length},
                    [&](II2cBus& bus, const SChipInfo& chip) {
                        return Write24cxx(bus, chip, address, {data, length}, &m_limits);
                    });
}

bool CBusBridge::ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                            std::uint32_t length, std::uint8_t* buffer) {
    return Transfer(index, chipType, {false, address, length},
                    [&](II2cBus& bus, const SChipInfo& chip) {
                        return Read24cxx(bus, chip, address, {buffer, length}, &m_limits);
                    });
}

std::string CBusBridge::LastError() const {
    std::lock_guard lock(m_deviceMutex);
    return m_lastError;
}
