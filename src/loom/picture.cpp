/*
 * Draws woven picks as a PNG, one pick at a time: a row of cell colours comes from the cloth or
 * from the pick's channels, is widened to pixels and is handed to the writer once for each pixel
 * line. All limits are checked before the output is touched, so on an error the caller's buffer
 * keeps what it held. The row buffers are reused, so besides the PNG itself only one row of the
 * picture is held at a time.
 */
#include "loom/picture.h"

#include "doc/writtenoutpicks.h"
#include "loom/cloth.h"
#include "loom/pngwriter.h"

#include <algorithm>

namespace {

// The grid's colours: channel groups and the mark of a channel that is on.
constexpr SRgb kKnifeGroup{255, 255, 255};
constexpr SRgb kSpareGroup{255, 224, 255};    // channels 25-28
constexpr SRgb kFunctionGroup{192, 255, 255}; // channels 29-32
constexpr SRgb kSelectorGroup{255, 255, 192}; // channels 33-40
constexpr SRgb kMark{0, 128, 128};

// Each cell's colour repeated across its `cell` pixels.
void PutRow(std::span<const SRgb> cells, std::uint32_t cell, std::vector<std::uint8_t>& rgb) {
    rgb.clear();
    for (const SRgb& c : cells)
        for (std::uint32_t x = 0; x < cell; ++x)
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
}

SRgb ProgramCellColour(const CPickRow& pick, int channel) {
    // The mark comes before the group colours, so a channel that is on looks the same in every
    // group. The group tests below rely on their ascending order.
    if ((pick.m_data[static_cast<std::size_t>(channel)] & 0xFF) != 0)
        return kMark;
    if (channel < CPickRow::kKnifeCount)
        return kKnifeGroup;
    if (channel < CPickRow::kFirstRaisingCell)
        return kSpareGroup;
    if (channel < CPickRow::kFirstSelectorCell)
        return kFunctionGroup;
    return kSelectorGroup;
}

} // namespace

EPictureError RenderPicture(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup,
                            const SPictureRequest& request, std::vector<std::uint8_t>& png) {
    const CCloth cloth(loopBodies, setup);
    const std::uint64_t picks = std::min(request.picks, cloth.GetPickCount());
    const std::uint64_t columns =
        request.view == EPictureView::Cloth ? request.ends : CPickRow::kChannelCount;
    if (picks == 0 || columns == 0 || request.cell == 0)
        return EPictureError::NothingWoven;
    // Each factor is checked before the products, which then cannot overflow.
    const std::uint64_t limit = CPngWriter::kMaxSide;
    // The order matters, as || stops at the first excess. The byte count is three per pixel plus
    // the one filter byte that starts each PNG row: 40 columns by 96 picks at cell 1 make 121 * 96
    // = 11616.
    if (columns > limit || picks > limit || request.cell > limit ||
        columns * request.cell > limit || picks * request.cell > limit ||
        (columns * request.cell * 3 + 1) * picks * request.cell > kMaxPictureBytes)
        return EPictureError::TooLarge;

    const CWrittenOutPicks woven(loopBodies);
    png.clear();
    CPngWriter writer(png, static_cast<std::uint32_t>(columns * request.cell),
                      static_cast<std::uint32_t>(picks * request.cell));
    std::vector<SRgb> cells(static_cast<std::size_t>(columns));
    std::vector<std::uint8_t> rgb;
    for (std::uint64_t p = 0; p < picks; ++p) {
        if (request.view == EPictureView::Cloth) {
            cloth.GetRow(p, 0, cells);
        } else {
            for (int c = 0; c < CPickRow::kChannelCount; ++c)
                cells[static_cast<std::size_t>(c)] = ProgramCellColour(woven[p], c);
        }
        PutRow(cells, request.cell, rgb);
        // The same pixel row goes in once per pixel of cell height, which adds up to the picks *
        // cell rows announced to the writer.
        for (std::uint32_t y = 0; y < request.cell; ++y)
            writer.AddRow(rgb);
    }
    writer.Finish();
    return EPictureError::None;
}
