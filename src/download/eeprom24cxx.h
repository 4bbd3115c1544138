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

// Writes page by page, never across a page boundary, and waits out each write cycle.
// False for an access past the chip's capacity (nothing is sent then) or any bus failure.
bool Write24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
                std::span<const std::uint8_t> data);
// Random reads, split where the device address changes.
bool Read24cxx(II2cBus& bus, const SChipInfo& chip, std::uint32_t address,
               std::span<std::uint8_t> buffer);
