// What the job sheet that goes with the warp says about a program: its identity, its loop bodies,
// the chip it needs, the loom it is for and pictures of it. Drawn by the sheet module.
#pragma once

#include "doc/weavedoc.h"
#include "loom/loomsetup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SJobSheetRow {
    std::size_t picks = 0;
    std::uint32_t loopCount = 0;
    std::uint64_t wovenPicks = 0; // picks times loop count
};

struct SJobSheet {
    std::string fileName; // as the title shows it, UTF-8
    std::string identity; // FormatIdentity
    std::string date;     // local time, "2026-12-21 18:04"
    std::vector<SJobSheetRow> loopBodies;
    std::uint64_t totalPicks = 0;
    std::size_t imageLength = 0;
    std::string smallestChip; // empty when no chip holds the image
    std::optional<SLoomSetup> setup;
    // PNGs of the first kJobSheetPicturePicks woven picks; empty when nothing is woven.
    std::vector<std::uint8_t> programPicture;
    std::vector<std::uint8_t> clothPicture;
};

inline constexpr std::uint64_t kJobSheetPicturePicks = 96;

// The sheet of `doc`; without a setup the cloth is drawn on the default loom.
SJobSheet MakeJobSheet(const CWeaveDoc& doc, std::string fileName, std::optional<SLoomSetup> setup);
// Now, in the local time, as a sheet's date.
std::string JobSheetDate();
