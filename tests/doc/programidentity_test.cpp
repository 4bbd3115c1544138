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

// Eight bytes at a time give what one at a time gives, whatever the length and the split.
TEST(ProgramIdentity, Crc32OfLongInputsInAnyPiecesIsTheBytewiseOne) {
    std::vector<std::uint8_t> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3));
    for (const std::size_t length : {7u, 8u, 9u, 63u, 64u, 1000u}) {
        std::uint32_t bytewise = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < length; ++i) {
            bytewise ^= data[i];
            for (int k = 0; k < 8; ++k)
                bytewise = (bytewise & 1) ? 0xEDB88320u ^ (bytewise >> 1) : bytewise >> 1;
        }
        const std::span<const std::uint8_t> all(data.data(), length);
        EXPECT_EQ(Crc32(all), ~bytewise) << length;
        EXPECT_EQ(Crc32(all.subspan(length / 3), Crc32(all.first(length / 3))), ~bytewise)
            << length;
    }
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
    EXPECT_EQ(ProgramIdentity(doc, image), Crc32(image)) << "from the bytes it was read from";
    EXPECT_EQ(FormatIdentity(0x00ABCDEFu), "00ABCDEF");
}

// An image that reads as the program but is not what WriteImage writes (bytes after its end,
// another format word, a checksum it was read despite) gives the program's
// identity, not its own CRC: the identity is the same whichever file holds the program.
TEST(ProgramIdentity, FromTheBytesReadOnlyWhereTheyAreTheWrittenImage) {
    CWeaveDoc source;
    CLoopBody body;
    body.SetPickCount(4);
    body.m_nLoopCount = 3;
    body.GetPick(2).m_data[7] = 1;
    source.AppendLoopBody(body);
    std::vector<std::uint8_t> written;
    source.WriteImage(written);
    const std::uint32_t identity = Crc32(written);

    std::vector<std::uint8_t> trailing = written;
    trailing.push_back(0);
    std::vector<std::uint8_t> formatWord = written;
    formatWord[6] ^= 1;
    std::vector<std::uint8_t> checksum = written;
    checksum[checksum.size() - 8] ^= 1;
    const struct {
        const char* name;
        const std::vector<std::uint8_t>* bytes;
        bool despiteChecksum;
    } cases[] = {{"trailing byte", &trailing, false},
                 {"format word", &formatWord, false},
                 {"checksum", &checksum, true}};
    for (const auto& c : cases) {
        CWeaveDoc doc;
        ASSERT_TRUE(doc.ReadImage(*c.bytes, nullptr, c.despiteChecksum)) << c.name;
        EXPECT_FALSE(doc.IsWrittenImage(*c.bytes)) << c.name;
        EXPECT_EQ(ProgramIdentity(doc, *c.bytes), identity) << c.name;
    }
    CWeaveDoc doc;
    ASSERT_TRUE(doc.ReadImage(written));
    EXPECT_TRUE(doc.IsWrittenImage(written));
    EXPECT_EQ(ProgramIdentity(doc, {}), identity) << "no bytes: the image is written";
}

} // namespace
