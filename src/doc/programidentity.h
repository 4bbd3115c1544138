// A program's identity: the CRC-32 of its program image, the same whichever format holds it.
#pragma once

#include "doc/crc32.h"
#include "doc/weavedoc.h"

#include <cstdint>
#include <span>
#include <string>

// The identity of the program whose image `image` is (the bytes of a .heb file).
inline std::uint32_t ProgramIdentity(std::span<const std::uint8_t> image) {
    return Crc32(image);
}
// The same for a document; writes its image once.
std::uint32_t ProgramIdentity(const CWeaveDoc& doc);
// The same for a document read from `image` (a .heb's bytes, or none): the CRC of those bytes
// where they are the image WriteImage gives, which spares writing it again.
std::uint32_t ProgramIdentity(const CWeaveDoc& doc, std::span<const std::uint8_t> image);

// Eight upper-case hexadecimal digits, as info, the download log and the editor show it.
std::string FormatIdentity(std::uint32_t identity);
