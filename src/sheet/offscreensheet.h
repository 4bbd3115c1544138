// The job sheet's PDF for a program without a display of its own (tessara-cli).
#pragma once

#include <cstdint>
#include <vector>

#include "loom/jobsheet.h"

// Makes a QGuiApplication on the offscreen platform for the call when there is none.
std::vector<std::uint8_t> OffscreenJobSheetPdf(const SJobSheet& sheet);
