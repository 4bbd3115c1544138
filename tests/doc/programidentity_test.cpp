/*
 * Checks Crc32 against known values and ties a document's identity to the checksum of its written
 * image and to its text form.
 */
#include "doc/programidentity.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The span borrows the text's memory, so the text must outlive it.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// zlib's crc32() of these inputs.
TEST(ProgramIdentity, Crc32GivesZlibsValues) {
    const struct {
        std::string_view input;
        std::uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crc32(Bytes(c.input)), c.crc) << c.input;
    // Passing an earlier result as second argument continues it: "1234" followed by "56789" gives
    // the value of "123456789".
    EXPECT_EQ(Crc32(Bytes("56789"), Crc32(Bytes("1234"))), 0xCBF43926u);
}

TEST(ProgramIdentity, IsTheCrcOfTheImageInEightUpperCaseDigits) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(3);
    body.GetPick(1).m_data[5] = 1;
    doc.AppendLoopBody(body);
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    EXPECT_EQ(ProgramIdentity(doc), Crc32(image));
    EXPECT_EQ(FormatIdentity(0xCBF43926u), "CBF43926");
    EXPECT_EQ(FormatIdentity(0x00ABCDEFu), "00ABCDEF");
}

} // namespace
