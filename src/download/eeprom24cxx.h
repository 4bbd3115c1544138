// The 24Cxx protocol over an I2C bus: page writes with acknowledge polling, random reads.
#pragma once

#include "download/chiptypes.h"
#include "download/i2cbus.h"

#include <chrono>
#include <cstdint>
#include <span>

// First device address of a 24Cxx with its address pins tied low.
inline constexpr std::uint16_t k24cxxBaseAddress = 0x50;
// How long the chip may stay busy after a page write before the write counts as failed.
inline constexpr std::chrono::milliseconds k24cxxWriteTimeout{25};

// The longest messages an adapter has taken, written and read (many take fewer bytes in one
// than in the other). Each refusal of a longer message halves its limit and the message is
// sent again shorter; keep one per adapter so that later transfers start short.
struct S24cxxLimits {
    std::uint16_t maxWrite = 0xFFFF;
    std::uint16_t maxRead = 0xFFFF;
};

// Writes page by page, never across a page boundary, and waits out each write cycle; where
// the adapter's messages are shorter than a page, a page takes several write cycles.
// False for an access past the chip's capacity (nothing is sent then) or any bus failure.
// Without limits, what is learnt lasts for this call only.
bool Write24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
                std::span<const std::uint8_t> data, S24cxxLimits* limits = nullptr);
// Random reads, split where the device address changes and to the adapter's message length.
bool Read24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
               std::span<std::uint8_t> buffer, S24cxxLimits* limits = nullptr);
