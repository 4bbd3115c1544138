// A program's identity: the CRC-32 of its program image, the same whichever format holds it.
#pragma once

#include "doc/weavedoc.h"

#include <cstdint>
#include <span>
#include <string>

// zlib's CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR 0xFFFFFFFF),
// continued from `crc` so that a long input can be given in pieces: Crc32(b, Crc32(a)) is the
// CRC of a followed by b.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// The identity of the program whose image `image` is (the bytes of a .heb file).
inline std::uint32_t ProgramIdentity(std::span<const std::uint8_t> image) {
    return Crc32(image);
}
// The same for a document; writes its image once.
std::uint32_t ProgramIdentity(const CWeaveDoc& doc);

// Eight upper-case hexadecimal digits, as info, the download log and the editor show it.
std::string FormatIdentity(std::uint32_t identity);
