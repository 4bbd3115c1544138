/*
 * Checks the pictures of woven programs and the PNG writer beneath them. Small programs are drawn,
 * decoded back from PNG and compared pixel by pixel with the rule of the weave, or read directly
 * from CCloth without a picture. A raised end shows the warp colour and a lowered one the weft
 * colour, black and white unless a test sets others. The last tests feed the checksum and the
 * writer directly, without a loom.
 */
#include "doc/crc32.h"
#include "loom/cloth.h"
#include "loom/picture.h"
#include "loom/pngwriter.h"

#include "pngdecode.h"
#include "weaves.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

constexpr SRgb kBlack{0, 0, 0};
constexpr SRgb kWhite{255, 255, 255};

SLoomSetup Shafts(int shafts) {
    SLoomSetup setup;
    setup.shafts = shafts;
    return setup;
}

SDecodedPng Render(const std::vector<CLoopBody>& bodies, const SLoomSetup& setup,
                   SPictureRequest request) {
    std::vector<std::uint8_t> png;
    // EXPECT and not ASSERT, because gtest's fatal ASSERT macros need a function returning void;
    // after an error the decoding still runs.
    EXPECT_EQ(RenderPicture(bodies, setup, request, png), EPictureError::None);
    return DecodePng(png);
}

// Pixel (x, y) of a cloth drawn with --cell 1 against the weave's rule for end x and pick y.
template <typename Raised> void ExpectCloth(const SDecodedPng& png, int size, Raised raised) {
    ASSERT_EQ(png.width, static_cast<std::uint32_t>(size));
    ASSERT_EQ(png.height, static_cast<std::uint32_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            EXPECT_EQ(png.At(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)),
                      raised(x, y) ? kBlack : kWhite)
                << "end " << x + 1 << ", pick " << y + 1;
}

TEST(Cloth, PlainWeaveIsACheckerboard) {
    const std::vector<CLoopBody> plain{Lifts({"1", "2"}, 4)};
    const SDecodedPng png = Render(plain, Shafts(2), {EPictureView::Cloth, 8, 8, 1});
    ExpectCloth(png, 8, [](int end, int pick) { return end % 2 == pick % 2; });
}

TEST(Cloth, TwillOnFourShaftsRunsDiagonally) {
    const std::vector<CLoopBody> twill{Lifts({"12", "23", "34", "14"}, 2)};
    const SDecodedPng png = Render(twill, Shafts(4), {EPictureView::Cloth, 8, 8, 1});
    // The + 8 keeps the left side of % from going negative, as end - pick goes down to -7. Pick 3
    // raises shafts 1 and 4: end 0 gives 5 % 4 = 1 and end 3 gives 8 % 4 = 0, both raised; end 1
    // gives 2, not raised.
    ExpectCloth(png, 8, [](int end, int pick) { return (end - pick + 8) % 4 < 2; });
}

TEST(Cloth, CellsArePixelSquaresAndPicksFollowTheLoopBodies) {
    // Two picks of the first loop body, then one of the second: rows 1-2, 3-4, 5.
    const std::vector<CLoopBody> bodies{Lifts({"1", "2"}, 2), Lifts({"12"}, 1)};
    const SDecodedPng png = Render(bodies, Shafts(2), {EPictureView::Cloth, 3, 100, 3});
    ASSERT_EQ(png.width, 9u);
    ASSERT_EQ(png.height, 15u); // every woven pick, not the 100 asked for
    for (std::uint32_t y = 0; y < 15; ++y)
        for (std::uint32_t x = 0; x < 9; ++x) {
            const std::uint32_t end = x / 3, pick = y / 3;
            // Pick 4 is the second body's only one and lifts both shafts, so its whole row is
            // warp.
            const bool raised = pick == 4 || end % 2 == pick % 2;
            EXPECT_EQ(png.At(x, y), raised ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(Cloth, WeftColourFollowsTheSelectorInUse) {
    SLoomSetup setup = Shafts(2);
    setup.selectors = 2;
    setup.warpColour = {10, 20, 30};
    setup.weftColour = {200, 200, 200};
    setup.selectorColours[1] = SRgb{255, 0, 0};
    // Selector 2 (channel 34), selector 1 without a colour of its own, none, selector 3 not in use.
    const std::vector<CLoopBody> bodies{
        Body({Lift("1", {34}), Lift("1", {33}), Lift("1"), Lift("1", {35}), Lift("1", {33, 34})})};
    const CCloth cloth(bodies, setup);
    ASSERT_EQ(cloth.GetPickCount(), 5u);
    EXPECT_EQ(cloth.At(0, 0), setup.warpColour);
    // End 1 is on shaft 2, which no pick raises, so it shows the weft. Only the first pick gives
    // red; the last one lifts channels 33 and 34 together and is expected in the plain weft
    // colour, not in selector 2's.
    const SRgb expected[] = {
        {255, 0, 0}, {200, 200, 200}, {200, 200, 200}, {200, 200, 200}, {200, 200, 200}};
    for (std::uint64_t p = 0; p < 5; ++p)
        EXPECT_EQ(cloth.At(p, 1), expected[p]) << "pick " << p + 1;
    setup.selectors = 0; // no selector: the weft colour throughout
    EXPECT_EQ(CCloth(bodies, setup).At(0, 1), setup.weftColour);
}

TEST(Cloth, ThreadingRepeatsAcrossTheWarp) {
    SLoomSetup setup = Shafts(3);
    setup.threading = EThreading::Point; // ends on shafts 1 2 3 2, 1 2 3 2 ...
    const std::vector<CLoopBody> bodies{Lifts({"2"})};
    const CCloth cloth(bodies, setup);
    EXPECT_EQ(cloth.GetEndsPerRepeat(), 4u);
    std::vector<SRgb> row(9);
    // Nine ends from index 3 on, the last end of the first repeat of 2 * 3 - 2 = 4. They are on
    // shafts 2, 1, 2, 3, 2 and so on, so every other end is raised.
    cloth.GetRow(0, 3, row);
    const bool raised[] = {true, false, true, false, true, false, true, false, true};
    for (std::size_t e = 0; e < row.size(); ++e)
        EXPECT_EQ(row[e], raised[e] ? kBlack : kWhite) << "end " << e + 4;
}

// 2 x 60000 picks woven 60000 times each: the last of 7.2 billion rows, found from the bodies.
TEST(Cloth, LongProgramNeedsNoWrittenOutRows) {
    std::vector<CLoopBody> bodies{Lifts({"1"}, 60000), Lifts({"2"}, 60000)};
    for (CLoopBody& body : bodies)
        body.m_picks.resize(60000, body.m_picks[0]);
    const CCloth cloth(bodies, Shafts(2));
    // 60000 * 60000 is 3.6 billion per body, and the sum no longer fits 32 bits.
    ASSERT_EQ(cloth.GetPickCount(), 7200000000u);
    // The last pick of the first body, then the first of the second: end 0 on shaft 1 goes from
    // raised to lowered exactly at index 3600000000.
    EXPECT_EQ(cloth.At(3599999999u, 0), kBlack);
    EXPECT_EQ(cloth.At(3600000000u, 0), kWhite);
    EXPECT_EQ(cloth.At(7199999999u, 1), kBlack);
}

TEST(ProgramPicture, ChannelsInTheGridsColours) {
    const std::vector<CLoopBody> bodies{Body({Lift("1", {25, 29, 33, 40}), Lift("o")})};
    const SDecodedPng png = Render(bodies, SLoomSetup{}, {EPictureView::Program, 0, 2, 1});
    ASSERT_EQ(png.width, 40u);
    ASSERT_EQ(png.height, 2u);
    constexpr SRgb kMark{0, 128, 128};
    const struct {
        std::uint32_t channel;
        SRgb first, second;
    } cases[] = {{1, kMark, kWhite},           {24, kWhite, kMark},
                 {25, kMark, {255, 224, 255}}, {28, {255, 224, 255}, {255, 224, 255}},
                 {29, kMark, {192, 255, 255}}, {33, kMark, {255, 255, 192}},
                 {40, kMark, {255, 255, 192}}};
    for (const auto& c : cases) {
        EXPECT_EQ(png.At(c.channel - 1, 0), c.first) << "channel " << c.channel;
        EXPECT_EQ(png.At(c.channel - 1, 1), c.second) << "channel " << c.channel;
    }
}

TEST(ProgramPicture, RefusesNothingAndTooMuch) {
    std::vector<std::uint8_t> png;
    // One pick woven 0 times and no picks woven 5 times: both come to nothing.
    const std::vector<CLoopBody> none{Lifts({"1"}, 0), Body({}, 5)};
    EXPECT_EQ(RenderPicture(none, SLoomSetup{}, {EPictureView::Cloth, 24, 10, 1}, png),
              EPictureError::NothingWoven);
    const std::vector<CLoopBody> bodies{Lifts({"1"}, 2000000000)};
    EXPECT_EQ(RenderPicture(bodies, SLoomSetup{}, {EPictureView::Cloth, 24, 2000000000, 16}, png),
              EPictureError::TooLarge);
    // Only one pick high, but at 2 pixels per end twice the largest side wide.
    EXPECT_EQ(
        RenderPicture(bodies, SLoomSetup{}, {EPictureView::Cloth, CPngWriter::kMaxSide, 1, 2}, png),
        EPictureError::TooLarge);
    EXPECT_TRUE(png.empty());
}

TEST(PngWriter, CrcOfTheCheckString) {
    const std::string_view check = "123456789";
    EXPECT_EQ(Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
}

// Rows longer than a stored block's 65535 bytes: blocks are split within rows.
TEST(PngWriter, PictureOverManyBlocks) {
    std::vector<std::uint8_t> png;
    CPngWriter writer(png, 30000, 5);
    std::vector<std::uint8_t> row(90000);
    for (std::uint32_t y = 0; y < 5; ++y) {
        // Adding y makes the rows differ and steps of 7 make neighbouring bytes differ, so a byte
        // shifted at a block border changes the values checked below.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<std::uint8_t>(i * 7 + y);
        writer.AddRow(row);
    }
    writer.Finish();
    const SDecodedPng decoded = DecodePng(png);
    ASSERT_EQ(decoded.pixels.size(), 150000u);
    // Blue of the last pixel is byte 3 * 29999 + 2 = 89999, the end of the row; the cast cuts
    // 629997 to 237.
    EXPECT_EQ(decoded.At(29999, 4).b, static_cast<std::uint8_t>(89999 * 7 + 4));
    EXPECT_EQ(decoded.At(12345, 2).g, static_cast<std::uint8_t>((3 * 12345 + 1) * 7 + 2));
}

} // namespace
