// zlib's CRC-32, shared by the program identity and the PNG writer.
#pragma once

#include <cstdint>
#include <span>

// Reflected polynomial 0xEDB88320, initial value and final XOR 0xFFFFFFFF, continued from `crc`
// so that a long input can be given in pieces: Crc32(b, Crc32(a)) is the CRC of a followed by b.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
