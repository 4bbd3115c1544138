#include "download/chipreader.h"

#include "doc/coretexts.h"
#include "download/chiptypes.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kHeaderLength = 28;
constexpr std::uint32_t kTableEntryLength = 16;
constexpr std::uint32_t kMarkerLength = 4;
constexpr std::uint32_t kTrailerLength = 8;
constexpr std::uint32_t kMagic = 0x5A5A;

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Extends image to length bytes, reading what is missing in transfers the bridge takes.
bool ReadUpTo(IEepromBridge& bridge, int chipType, std::vector<std::uint8_t>& image,
              std::uint64_t length, std::string& error, const std::function<bool()>& stop) {
    while (image.size() < length) {
        const auto address = static_cast<std::uint32_t>(image.size());
        const auto count = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(kMaxTransferLength, length - address));
        image.resize(address + count);
        if (!bridge.ReadEeprom(0, chipType, address, count, image.data() + address)) {
            image.resize(address);
            error = texts::FillPlaceholders(texts::kCliChipReadFailed, {std::to_string(address)});
            return false;
        }
        if (stop && stop()) {
            error =
                texts::FillPlaceholders(texts::kCliChipReadAborted, {std::to_string(image.size())});
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadImageFromChip(IEepromBridge& bridge, int chipType, std::vector<std::uint8_t>& image,
                       std::string& error, const std::function<bool()>& stop) {
    image.clear();
    const SChipInfo* chip = GetChipInfo(chipType);
    if (!chip) {
        error = texts::kCliUnknownChipType;
        return false;
    }
    const auto tooLong = [&](std::uint64_t length) {
        error = texts::FillPlaceholders(
            texts::kCliChipImageTooLong,
            {std::to_string(length), chip->name, std::to_string(chip->capacity)});
        return false;
    };
    if (!ReadUpTo(bridge, chipType, image, kHeaderLength, error, stop))
        return false;
    if (Le32(image, 0) != kMagic) {
        error = texts::kCliChipHoldsNoProgram;
        return false;
    }
    const std::uint64_t loopBodies = Le32(image, 8);
    const std::uint64_t bytesPerPick = Le32(image, 24);
    const std::uint64_t tableEnd = kHeaderLength + kTableEntryLength * loopBodies + kMarkerLength;
    if (tableEnd + kTrailerLength > chip->capacity)
        return tooLong(tableEnd + kTrailerLength);
    if (!ReadUpTo(bridge, chipType, image, tableEnd, error, stop))
        return false;
    std::uint64_t picks = 0;
    for (std::uint64_t i = 0; i < loopBodies; ++i)
        picks += Le32(image, kHeaderLength + kTableEntryLength * i);
    const std::uint64_t length = tableEnd + picks * bytesPerPick + kTrailerLength;
    if (length > chip->capacity)
        return tooLong(length);
    return ReadUpTo(bridge, chipType, image, length, error, stop);
}
