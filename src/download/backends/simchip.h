// A virtual 24Cxx EEPROM alone on a simulated I2C bus, with the real parts' timing and quirks.
#pragma once

#include "download/chiptypes.h"
#include "download/i2cbus.h"

#include <chrono>
#include <cstdint>
#include <vector>

class CSim24cxx final : public II2cBus {
public:
    static constexpr std::uint32_t kDefaultBusHz = 400000;

    // memory is cut or padded with 0xFF to the chip's capacity.
    CSim24cxx(const SChipInfo& chip, std::vector<std::uint8_t> memory,
              std::uint32_t busHz = kDefaultBusHz);

    EI2cResult Transfer(std::span<const SI2cMessage> messages) override;
    // Virtual time: every bit clocked on the bus plus the time spent waiting for the chip.
    std::chrono::nanoseconds Now() override { return Elapsed(); }
    std::chrono::nanoseconds Elapsed() const { return std::chrono::nanoseconds(m_nowPs / 1000); }

    // Swaps in a chip of another type, keeping the contents up to the smaller capacity.
    void Refit(const SChipInfo& chip);
    const SChipInfo& Chip() const { return *m_chip; }
    const std::vector<std::uint8_t>& Memory() const { return m_memory; }
    bool IsBusy() const { return m_nowPs < m_busyUntilPs; }

private:
    bool Answers(std::uint16_t address) const;
    std::uint8_t ReadByte();

    const SChipInfo* m_chip;
    std::vector<std::uint8_t> m_memory;
    std::int64_t m_psPerBit;
    std::int64_t m_nowPs = 0;
    std::int64_t m_busyUntilPs = 0;
    std::uint32_t m_pointer = 0; // the chip's address counter
};
