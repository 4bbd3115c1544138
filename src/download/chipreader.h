// Reads a program image back from a chip, finding its length from the image's own header.
#pragma once

#include "doc/reason.h"
#include "download/eeprombridge.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads the header and the loop body table first, then exactly the image's length from
// address 0 of device 0, which must be open. False with a reason when a read fails or the
// chip does not start with an image that fits it, or another run holds the bridge. The bytes still
// have to pass ReadImage. stop is asked after every transfer; true ends the read there, with a
// reason. progress is told the bytes read of the image's length after every transfer once the
// length is known.
bool ReadImageFromChip(
    IEepromBridge& bridge, int chipType, std::vector<std::uint8_t>& image, CReason& reason,
    const std::function<bool()>& stop = {},
    const std::function<void(std::uint64_t read, std::uint64_t length)>& progress = {});
