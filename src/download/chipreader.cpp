#include "download/chipreader.h"

#include "doc/coretexts.h"
#include "doc/imagelayout.h"
#include "download/chiptypes.h"

#include <algorithm>

namespace {

// Extends image to length bytes, reading what is missing in transfers the bridge takes.
bool ReadUpTo(IEepromBridge& bridge, int chipType, std::vector<std::uint8_t>& image,
              std::uint64_t length, CReason& reason, const std::function<bool()>& stop,
              const std::function<void(std::uint64_t, std::uint64_t)>& progress = {}) {
    while (image.size() < length) {
        const auto address = static_cast<std::uint32_t>(image.size());
        const auto count = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(kMaxTransferLength, length - address));
        image.resize(address + count);
        if (!bridge.ReadEeprom(0, chipType, address, count, image.data() + address)) {
            image.resize(address);
            reason = CReason(texts::kChipReadFailed, {std::to_string(address)});
            return false;
        }
        if (progress)
            progress(image.size(), length);
        if (stop && stop()) {
            reason = CReason(texts::kChipReadAborted, {std::to_string(image.size())});
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadImageFromChip(IEepromBridge& bridge, int chipType, std::vector<std::uint8_t>& image,
                       CReason& reason, const std::function<bool()>& stop,
                       const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    image.clear();
    const SChipInfo* chip = GetChipInfo(chipType);
    if (!chip) {
        reason = texts::kChipUnknownType;
        return false;
    }
    const CDeviceClaim claim(bridge);
    if (!claim.IsHeld()) {
        reason = CReason(texts::kReasonThen, {texts::kDownloadBridgeBusy, texts::kBridgeBusy});
        return false;
    }
    const auto tooLong = [&](std::uint64_t length) {
        reason = CReason(texts::kChipImageTooLong,
                         {std::to_string(length), chip->name, std::to_string(chip->capacity)});
        return false;
    };
    if (!ReadUpTo(bridge, chipType, image, imagelayout::kHeaderSize, reason, stop))
        return false;
    if (!imagelayout::HasMagic(image.data())) {
        reason = texts::kChipHoldsNoProgram;
        return false;
    }
    const std::uint64_t loopBodies = imagelayout::GetLoopBodyCount(image.data());
    const std::uint64_t bytesPerPick = imagelayout::GetBytesPerPick(image.data());
    const std::uint64_t dataStart = imagelayout::GetDataStart(image.data());
    if (dataStart + imagelayout::kTrailerSize > chip->capacity)
        return tooLong(dataStart + imagelayout::kTrailerSize);
    if (!ReadUpTo(bridge, chipType, image, dataStart, reason, stop))
        return false;
    std::uint64_t picks = 0;
    for (std::uint64_t i = 0; i < loopBodies; ++i)
        picks += imagelayout::GetEntryPickCount(image.data(), i);
    const std::uint64_t length = dataStart + picks * bytesPerPick + imagelayout::kTrailerSize;
    if (length > chip->capacity)
        return tooLong(length);
    return ReadUpTo(bridge, chipType, image, length, reason, stop, progress);
}
