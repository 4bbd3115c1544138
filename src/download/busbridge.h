// The bridge's write and read over an I2C bus that carries a 24Cxx, for every back-end that
// drives the bus itself (an i2c-dev adapter, the simulator): the checks, the device lock, the
// protocol and the reason of a failure, written once.
#pragma once

#include "download/eeprom24cxx.h"
#include "download/eeprombridge.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

class CBusBridge : public IEepromBridge {
public:
    bool WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                     const std::uint8_t* data) final;
    bool ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address, std::uint32_t length,
                    std::uint8_t* buffer) final;
    std::string LastError() const final;

protected:
    struct SAccess {
        bool write;
        std::uint32_t address;
        std::uint32_t length;
    };

    // With m_deviceMutex held and m_lastError cleared: the bus to a chip of chipType for one
    // access, or null, with m_lastError set where there is a reason to give, when the device
    // cannot take it.
    virtual II2cBus* BusFor(int chipType, const SChipInfo& chip) = 0;
    // With the lock still held, after the protocol ran: whether the access counts as done.
    virtual bool Finish(bool done, const SAccess& access) {
        (void)access;
        return done;
    }
    // After the lock was let go: the access began at start and took `taken` on the bus's clock.
    virtual void Pace(std::chrono::steady_clock::time_point start, std::chrono::nanoseconds taken) {
        (void)start;
        (void)taken;
    }

    // Held for every access and for whatever changes the device under one: open, close, plug
    // events, the socket's chip.
    mutable std::mutex m_deviceMutex;
    std::string m_lastError; // for the latest failed call
    S24cxxLimits m_limits;   // learnt on the device; forget them when another one is opened

private:
    template <typename Protocol>
    bool Transfer(std::uint32_t index, int chipType, const SAccess& access, Protocol protocol);
};
