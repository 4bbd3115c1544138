/*
 * Checks the binary program image that a CWeaveDoc writes and reads, down to single bytes. Sample
 * documents go through Image and back through ReadImage, and the loop bodies or raw bytes are
 * compared. Other tests patch a good image with Put32 at fixed offsets and expect a certain
 * reading or a certain EImageError. A patch inside the checksummed range, which starts at offset
 * 28, needs Reseal afterwards, or the checksum hides what the test is after. Reseal computes the
 * sum on its own, so the reader is not measured against its own arithmetic.
 */
#include "doc/weavedoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns hex digits into bytes, two digits to a byte. Spaces are skipped wherever they stand, so
// the callers can group fields freely. A character that is no hex digit makes std::stoi throw, and
// a single digit left at the end adds no byte.
Bytes Hex(const std::string& text) {
    Bytes out;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        if (++digits == 2) {
            out.push_back(static_cast<std::uint8_t>(value));
            value = 0;
            digits = 0;
        }
    }
    return out;
}

// Reads a field stored low byte first. The top byte is widened to unsigned before the shift, since
// a value of 0x80 or more moved up by 24 would not fit a signed int. All four bytes must lie
// within b.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The counterpart of Get32: overwrites four bytes in place, low byte first, and does not grow the
// buffer.
void Put32(Bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Word by word, as a reference for the reader's blocked checksum.
std::uint16_t ReferenceChecksum(const Bytes& b, std::size_t from, std::size_t length) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < length; i += 2) {
        // The words are taken high byte first, unlike the 32-bit fields. With an odd length the
        // last byte has no partner and is paired with 0, so a final 0x14 counts as 0x1400.
        const std::uint16_t low = i + 1 < length ? b[from + i + 1] : 0;
        sum ^= static_cast<std::uint16_t>(b[from + i] << 8 | low);
    }
    return sum;
}

// Recomputes the stored checksum after a test changed checksummed bytes or the length L.
void Reseal(Bytes& image) {
    // The checksum field and the end marker, four bytes each, close the image, so this holds only
    // while nothing follows the marker. The length at offset 16 must already have its final value,
    // because it sets how far the sum runs.
    const std::size_t checksumAt = image.size() - 8;
    Put32(image, checksumAt, ReferenceChecksum(image, 28, Get32(image, 16)));
}

// By offset: magic 0, format words 4, loop body count 8, total picks 12, checksum length 16, table
// length 20, bytes per pick 24. The 16-byte table entry at 28 holds pick count, loop count, data
// offset and data length. The data marker is at 44, the pick at 48, the checksum at 56 and the end
// marker at 60. The checksum length 0x1C is 16 + 4 + 8, which ends right before the checksum; the
// sum 0xF8A5 is stored as A5 F8 00 00.
const char* kWorkedExample = "5A5A0000 0000 0200 01000000 01000000 1C000000 10000000 08000000"
                             "01000000 01000000 30000000 08000000 55AA0000"
                             "0101000480 0A1400 A5F80000 A5A50000";

CWeaveDoc WorkedExampleDoc() {
    CWeaveDoc doc;
    CLoopBody body;
    body.AppendPick();
    CPickRow& pick = body.GetPick(0);
    // Channels count from 1 here and cells from 0. Each channel byte holds eight cells, lowest bit
    // first: channel 27 is cell 26, so byte 3, bit 2, the 04 in the example.
    for (int channel : {1, 9, 27, 40})
        pick.m_data[channel - 1] = 1;
    pick.m_data[CPickRow::kRaising] = 10;
    pick.m_data[CPickRow::kTakeUp] = 20;
    doc.AppendLoopBody(body);
    return doc;
}

// Three loop bodies, one of them without picks, with varied cells.
CWeaveDoc MixedDoc() {
    CWeaveDoc doc;
    for (int b = 0; b < 3; ++b) {
        CLoopBody body;
        // The loop counts become 1, 8 and 15, and the pick counts 5, 0 and 7. Tests below rely on
        // these numbers for sizes and offsets.
        body.m_nLoopCount = 1 + 7 * b;
        body.SetPickCount(b == 1 ? 0 : 5 + b);
        for (int p = 0; p < body.GetPickCount(); ++p) {
            // Channel cells are 0 or 1 and the three values stay below 256, since the image keeps
            // no more than that; larger ones would not compare equal after a round trip.
            for (int c = 0; c < CPickRow::kChannelCount; ++c)
                body.GetPick(p).m_data[c] = (c * 7 + p * 3 + b) % 5 == 0;
            for (int v = 0; v < 3; ++v)
                body.GetPick(p).m_data[CPickRow::kRaising + v] = (p * 40 + v * 90 + b) % 256;
        }
        doc.AppendLoopBody(body);
    }
    return doc;
}

Bytes Image(const CWeaveDoc& doc) {
    Bytes image;
    doc.WriteImage(image);
    return image;
}

TEST(ProgramImage, WorkedExampleByteForByte) {
    EXPECT_EQ(Image(WorkedExampleDoc()), Hex(kWorkedExample));

    CWeaveDoc doc;
    // Starts as an error so that the check for None shows that a successful read sets the reason
    // too.
    EImageError why = EImageError::TooShort;
    ASSERT_TRUE(doc.ReadImage(Hex(kWorkedExample), &why));
    EXPECT_EQ(why, EImageError::None);
    EXPECT_EQ(doc.m_loopBodies, WorkedExampleDoc().m_loopBodies);
}

// The 40 bytes are 28 of header, then data marker, checksum and end marker of 4 each. The marker's
// 55 AA is the only nonzero word summed, hence the checksum AA 55. The loop body added before the
// read shows that reading replaces what the document held.
TEST(ProgramImage, EmptyDocumentIs40Bytes) {
    const Bytes empty = Hex("5A5A0000 0000 0200 00000000 00000000 04000000 00000000 08000000"
                            "55AA0000 AA550000 A5A50000");
    EXPECT_EQ(Image(CWeaveDoc{}), empty);
    CWeaveDoc doc;
    doc.AppendLoopBody(CLoopBody{});
    ASSERT_TRUE(doc.ReadImage(empty));
    EXPECT_EQ(doc.GetLoopBodyCount(), 0);
}

TEST(ProgramImage, WriteReadWriteIsIdentical) {
    const Bytes first = Image(MixedDoc());
    // 40 fixed bytes, three table entries of 16 and twelve picks of 8: 184 bytes.
    ASSERT_EQ(first.size(), 40u + 16 * 3 + 8 * (5 + 7));
    CWeaveDoc doc;
    ASSERT_TRUE(doc.ReadImage(first));
    EXPECT_EQ(doc.m_loopBodies, MixedDoc().m_loopBodies);
    EXPECT_EQ(Image(doc), first);
}

TEST(ProgramImage, ItsLengthFollowsFromTheCounts) {
    // A body without picks at the very end still takes a table entry but has no data after it.
    CWeaveDoc withEmptyBody = MixedDoc();
    withEmptyBody.AppendLoopBody(CLoopBody{});
    for (const CWeaveDoc& doc : {CWeaveDoc{}, WorkedExampleDoc(), MixedDoc(), withEmptyBody})
        EXPECT_EQ(doc.GetImageLength(), Image(doc).size());
}

TEST(ProgramImage, LoopBodyWithoutPicksSharesTheNextDataOffset) {
    const Bytes image = Image(MixedDoc());
    // Table entries follow each other from offset 28. Pick data starts after the table and the
    // marker, at 28 + 48 + 4 = 80; the first body's five picks take 40 bytes, so the second and
    // third entries both say 120.
    const std::size_t second = 28 + 16, third = 28 + 32;
    EXPECT_EQ(Get32(image, second + 0), 0u);  // pick count
    EXPECT_EQ(Get32(image, second + 4), 8u);  // loop count
    EXPECT_EQ(Get32(image, second + 12), 0u); // data length
    EXPECT_EQ(Get32(image, second + 8), Get32(image, third + 8));
    EXPECT_EQ(Get32(image, 28 + 8), 32u + 16 * 3);
    EXPECT_EQ(Get32(image, third + 8), 32u + 16 * 3 + 8 * 5);
}

TEST(ProgramImage, HeaderKeepsTheLow32BitsOfTheTotal) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(60000);
    body.m_nLoopCount = 60000;
    doc.AppendLoopBody(body);
    doc.AppendLoopBody(body);
    // 2 bodies of 60000 picks, each run 60000 times, make 7200000000. The document counts in more
    // than 32 bits, while the header field keeps 7200000000 - 4294967296 = 2905032704.
    EXPECT_EQ(doc.GetTotalPicks(), 7200000000u);
    EXPECT_EQ(Get32(Image(doc), 12), 2905032704u);
}

TEST(ProgramImage, CellsKeepTheirLow8Bits) {
    CWeaveDoc doc = WorkedExampleDoc();
    CPickRow& pick = doc.GetLoopBody(0).GetPick(0);
    pick.m_data[CPickRow::kRaising] = 300;
    pick.m_data[CPickRow::kTakeUp] = -1;
    pick.m_data[CPickRow::kLetOff] = 256;
    pick.m_data[1] = 2;   // not 0 in its low byte: on
    pick.m_data[2] = 512; // 0 in its low byte: off
    pick.m_data[3] = -7;
    const Bytes image = Image(doc);
    // Byte 48 is the pick's first channel byte. Cell 0 was on already, cells 1 and 3 are on by
    // their low byte, and cell 2 is off. They read back as plain 1 or 0, not as the numbers stored
    // before.
    EXPECT_EQ(image[48], 0x01 | 0x02 | 0x08);
    EXPECT_EQ(image[53], 44);
    EXPECT_EQ(image[54], 255);
    EXPECT_EQ(image[55], 0);

    CWeaveDoc back;
    ASSERT_TRUE(back.ReadImage(image));
    const CPickRow& read = back.GetLoopBody(0).GetPick(0);
    EXPECT_EQ(read.m_data[CPickRow::kRaising], 44);
    EXPECT_EQ(read.m_data[CPickRow::kTakeUp], 255);
    EXPECT_EQ(read.m_data[CPickRow::kLetOff], 0);
    EXPECT_EQ(read.m_data[1], 1);
    EXPECT_EQ(read.m_data[2], 0);
    EXPECT_EQ(read.m_data[3], 1);
}

TEST(ProgramImage, UnexaminedFieldsDoNotMatter) {
    const CWeaveDoc expected = MixedDoc();
    struct Change {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool reseal;
    };
    // Fields below offset 28 lie outside the checksum and need no reseal; the marker and the table
    // entries lie inside it. The bodies must still come out right, so the reader finds the picks
    // by the counts and not by the stored offsets and lengths.
    const Change changes[] = {
        {"format words", 4, 0x12345678, false},  {"total picks", 12, 1, false},
        {"table length", 20, 0xFFFFFFFF, false}, {"data marker", 28 + 48, 0xDEADBEEF, true},
        {"data offset", 28 + 8, 7, true},        {"data length", 28 + 16 + 12, 0xFFFFFFFF, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Bytes image = Image(expected);
        Put32(image, change.at, change.value);
        if (change.reseal)
            Reseal(image);
        CWeaveDoc doc;
        ASSERT_TRUE(doc.ReadImage(image));
        EXPECT_EQ(doc.m_loopBodies, expected.m_loopBodies);
    }
}

TEST(ProgramImage, OddChecksumLengthTakesTheLastByteAsHighByte) {
    Bytes image = Image(MixedDoc());
    // The length drops from 148 to 147, which leaves the last pick byte out of the sum and makes
    // the one before it the lone high byte.
    Put32(image, 16, Get32(image, 16) - 1);
    Reseal(image);
    CWeaveDoc doc;
    EXPECT_TRUE(doc.ReadImage(image));
}

// The values follow the channel cells directly, so their place moves with the pick's length:
// two-digit 81 fills cells 0 to 7 and its values start at cell 8, four channel bytes put them at
// cell 32.
TEST(ProgramImage, ShorterPicksAreReadChannelBytesThenValues) {
    // One pick of B bytes: B - 3 channel bytes, then the three values in the cells after them.
    struct Case {
        const char* pick;
        std::vector<std::pair<int, int>> cells; // cell, value; all others 0
    };
    const Case cases[] = {
        {"0A14FF", {{0, 10}, {1, 20}, {2, 255}}}, // no channel byte at all
        {"81 0A1400", {{0, 1}, {7, 1}, {8, 10}, {9, 20}}},
        {"01 00 40 80 0A1405", {{0, 1}, {22, 1}, {31, 1}, {32, 10}, {33, 20}, {34, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        const Bytes pick = Hex(c.pick);
        const auto bytesPerPick = static_cast<std::uint32_t>(pick.size());
        Bytes image = Hex("5A5A0000 0000 0200 01000000 01000000 00000000 10000000 00000000"
                          "01000000 02000000 30000000 00000000 55AA0000");
        // Fills in the three zero fields that depend on the pick's length: the checksum length
        // (one table entry, the marker and the pick), the bytes per pick and the entry's data
        // length.
        Put32(image, 16, 16 + 4 + bytesPerPick);
        Put32(image, 24, bytesPerPick);
        Put32(image, 28 + 12, bytesPerPick);
        image.insert(image.end(), pick.begin(), pick.end());
        const Bytes trailer = Hex("00000000 A5A50000");
        image.insert(image.end(), trailer.begin(), trailer.end());
        Reseal(image);
        CWeaveDoc doc;
        ASSERT_TRUE(doc.ReadImage(image));
        CPickRow expected;
        for (const auto& [cell, value] : c.cells)
            expected.m_data[cell] = value;
        ASSERT_EQ(doc.GetLoopBody(0).GetPickCount(), 1);
        EXPECT_EQ(doc.GetLoopBody(0).GetPick(0), expected);
        EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 2);
    }
}

TEST(ProgramImage, DamagedImagesAreRefusedWithTheirReason) {
    const Bytes good = Hex(kWorkedExample);
    using Edit = void (*)(Bytes&);
    struct Case {
        const char* what;
        Edit edit;
        EImageError why;
    };
    // The edits do not reseal, so many of these images have a wrong checksum as well. The expected
    // reason therefore also fixes the order of the checks: sizes, end marker and bytes per pick
    // are reported ahead of a mismatch. Nine bytes per pick would also overrun the 64-byte image,
    // yet the unsupported size is what gets reported.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, EImageError::TooShort},
        {"39 bytes", [](Bytes& b) { b.resize(39); }, EImageError::TooShort},
        {"magic 5A 5A 00 01", [](Bytes& b) { b[3] = 0x01; }, EImageError::BadMagic},
        {"table longer than the buffer", [](Bytes& b) { Put32(b, 8, 3); },
         EImageError::TruncatedTable},
        {"absurd loop body count", [](Bytes& b) { Put32(b, 8, 0xFFFFFFFF); },
         EImageError::TruncatedTable},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, EImageError::TruncatedPickData},
        {"absurd pick count", [](Bytes& b) { Put32(b, 28, 0xFFFFFFFF); },
         EImageError::TruncatedPickData},
        // 0x20000000 picks of 8 bytes wrap to 0 in 32 bits.
        {"pick data length wrapping 32 bits", [](Bytes& b) { Put32(b, 28, 0x20000000); },
         EImageError::TruncatedPickData},
        {"changed end marker", [](Bytes& b) { b[62] = 0xA4; }, EImageError::BadEndMarker},
        {"changed data byte", [](Bytes& b) { b[50] ^= 0x10; }, EImageError::ChecksumMismatch},
        {"changed loop count", [](Bytes& b) { b[32] = 2; }, EImageError::ChecksumMismatch},
        {"checksum high bytes", [](Bytes& b) { b[58] = 1; }, EImageError::ChecksumMismatch},
        {"checksum range one byte too long", [](Bytes& b) { Put32(b, 16, 64 - 28 + 1); },
         EImageError::ChecksumOutside},
        {"absurd checksum length", [](Bytes& b) { Put32(b, 16, 0xFFFFFFFF); },
         EImageError::ChecksumOutside},
        {"2 bytes per pick", [](Bytes& b) { Put32(b, 24, 2); },
         EImageError::UnsupportedBytesPerPick},
        {"9 bytes per pick", [](Bytes& b) { Put32(b, 24, 9); },
         EImageError::UnsupportedBytesPerPick},
        {"absurd bytes per pick", [](Bytes& b) { Put32(b, 24, 0x80000000); },
         EImageError::UnsupportedBytesPerPick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes image = good;
        c.edit(image);
        // The document starts with content, a path, a changed count and the modified flag, so the
        // checks below prove that a refused read resets each of them.
        CWeaveDoc doc = MixedDoc();
        doc.SetPathName(u8"/tmp/old.heb");
        doc.m_nInitWeiCount = 5;
        doc.SetModified(true);
        EImageError why = EImageError::None;
        EXPECT_FALSE(doc.ReadImage(image, &why));
        EXPECT_EQ(why, c.why) << std::string_view(DescribeImageError(why));
        EXPECT_EQ(doc.GetLoopBodyCount(), 0);
        EXPECT_TRUE(doc.IsUntitled());
        EXPECT_EQ(doc.m_nInitWeiCount, 20);
        EXPECT_FALSE(doc.IsModified());
        // Only a wrong checksum is read all the same when asked for, to show a damaged chip.
        const bool onlyChecksum = c.why == EImageError::ChecksumMismatch;
        // The document is empty after the first read, so loop bodies found now come from this one.
        // The reason is still reported when the damaged image is accepted.
        EXPECT_EQ(doc.ReadImage(image, &why, true), onlyChecksum);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(doc.GetLoopBodyCount() > 0, onlyChecksum);
    }
}

TEST(ProgramImage, TwoPickCountsWrapping32BitsAreRefused) {
    // 0xFFFFFFFF + 1 + 0 picks is 0 in 32 bits, which would seem to fit any buffer. The checksum
    // is left stale, so the expected reason also shows that the size is checked first.
    Bytes image = Image(MixedDoc());
    Put32(image, 28, 0xFFFFFFFF);
    Put32(image, 28 + 16, 1); // with 0xFFFFFFFF: 0 in 32 bits
    Put32(image, 28 + 32, 0);
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    EXPECT_FALSE(doc.ReadImage(image, &why));
    EXPECT_EQ(why, EImageError::TruncatedPickData);
}

TEST(ProgramImage, EveryReasonHasItsOwnDescription) {
    std::set<std::string> seen;
    // Walks the enumeration by number, so None must stay its first value and EmptyFile its last,
    // with no gaps; a reason placed after EmptyFile would not be covered. The insert fails on a
    // text already seen.
    for (int e = static_cast<int>(EImageError::None); e <= static_cast<int>(EImageError::EmptyFile);
         ++e)
        EXPECT_TRUE(
            seen.insert(std::string(DescribeImageError(static_cast<EImageError>(e)))).second)
            << e;
}

} // namespace
