// The pictures tessara-cli render writes, as a PNG in which each cell is a square of pixels: the
// cloth, or the program as the preview shows it, its 40 channels in the colours of their groups
// in the grid and a channel that is on in the teal of the grid's mark (no grid lines, so that
// every pixel belongs to one cell).
#pragma once

#include "loom/loomsetup.h"

#include <cstdint>
#include <vector>

enum class EPictureView { Cloth, Program };

struct SPictureRequest {
    EPictureView view = EPictureView::Cloth;
    std::uint64_t ends = 0;  // cloth: warp ends from the left; the program shows its 40 channels
    std::uint64_t picks = 0; // woven picks from the top
    std::uint32_t cell = 1;  // pixels per cell side
};

enum class EPictureError { None, NothingWoven, TooLarge };

// Far more than any screen shows; keeps a picture of billions of picks from filling the memory.
inline constexpr std::uint64_t kMaxPictureBytes = 256u << 20;

// The PNG of the first `request.picks` woven picks (at most as many as are woven).
EPictureError RenderPicture(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup,
                            const SPictureRequest& request, std::vector<std::uint8_t>& png);
