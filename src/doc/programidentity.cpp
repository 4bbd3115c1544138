/*
 * Computes a document's identity from the image it would write, reusing bytes at hand when they
 * already are that image.
 */
#include "doc/programidentity.h"

#include <cstdio>
#include <vector>

std::uint32_t ProgramIdentity(const CWeaveDoc& doc) {
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    return ProgramIdentity(image);
}

std::uint32_t ProgramIdentity(const CWeaveDoc& doc, std::span<const std::uint8_t> image) {
    return doc.IsWrittenImage(image) ? ProgramIdentity(image) : ProgramIdentity(doc);
}

std::string FormatIdentity(std::uint32_t identity) {
    // Eight digits and the terminating null; leading zeros stay, so 0x1A2B gives "00001A2B".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(identity));
    return hex;
}
