// Where the program image keeps its counts: what a reader needs to learn an image's length from
// its first bytes, as when reading it back from a chip.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imagelayout {

inline constexpr std::uint32_t kMagic = 0x5A5A;
inline constexpr std::uint32_t kDataMarker = 0xAA55;
inline constexpr std::uint32_t kEndMarker = 0xA5A5;
inline constexpr std::size_t kHeaderSize = 28;
inline constexpr std::size_t kEntrySize = 16; // one loop body table entry
inline constexpr std::size_t kMarkerSize = 4;
inline constexpr std::size_t kTrailerSize = 8; // checksum and end marker

inline std::uint32_t Get32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The header's fields; `header` holds kHeaderSize bytes.
inline bool HasMagic(const std::uint8_t* header) {
    return Get32(header) == kMagic;
}
inline std::uint64_t GetLoopBodyCount(const std::uint8_t* header) {
    return Get32(header + 8);
}
inline std::uint64_t GetBytesPerPick(const std::uint8_t* header) {
    return Get32(header + 24);
}
// Bytes up to the pick data: header, loop body table, data marker.
inline std::uint64_t GetDataStart(const std::uint8_t* header) {
    return kHeaderSize + kEntrySize * GetLoopBodyCount(header) + kMarkerSize;
}
// Pick count of table entry `index`; `image` holds the header and the table.
inline std::uint64_t GetEntryPickCount(const std::uint8_t* image, std::uint64_t index) {
    return Get32(image + kHeaderSize + kEntrySize * index);
}

} // namespace imagelayout
