// The program image: writing it from the document and reading it back.
#include "doc/weavedoc.h"

#include "doc/coretexts.h"
#include "doc/imagelayout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using imagelayout::Get32;
using imagelayout::kDataMarker;
using imagelayout::kEndMarker;
using imagelayout::kEntrySize;
using imagelayout::kHeaderSize;
using imagelayout::kMagic;

// Five channel bytes, then one byte each for raising, take-up and let-off. ReadImage also takes
// shorter picks, but WriteImage always writes this many.
constexpr std::size_t kWrittenBytesPerPick = 8;
// The length of an image with no loop bodies and no picks, and so the least ReadImage accepts.
constexpr std::size_t kFixedSize =
    kHeaderSize + imagelayout::kMarkerSize + imagelayout::kTrailerSize;
// Three bytes are the values alone, without a channel byte. With fewer, the subtraction in
// DecodePick would wrap.
constexpr std::uint32_t kMinBytesPerPick = 3;
constexpr std::uint32_t kMaxBytesPerPick = 8;
constexpr int kValueCells = 3;

// Stores the low byte first by shifting, whatever the byte order of the machine or the alignment
// of the address.
void Put32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

// Exclusive-or of the big-endian 16-bit words of the bytes; an odd last byte is a high byte.
// XOR works lane by lane, so 8-byte blocks are combined first and folded into pairs at the end.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t length) {
    // The block is copied in and out by memcpy, so each byte keeps its lane and the machine's byte
    // order does not change the result.
    std::uint64_t wide = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t block;
        std::memcpy(&block, data + i, 8);
        wide ^= block;
    }
    std::array<std::uint8_t, 8> lanes;
    std::memcpy(lanes.data(), &wide, 8);
    // Even offsets feed the high byte and odd ones the low byte. The bytes 12 34 56 (hex) give
    // high 12 ^ 56 = 44 and low 34, together 4434.
    std::uint8_t high = lanes[0] ^ lanes[2] ^ lanes[4] ^ lanes[6];
    std::uint8_t low = lanes[1] ^ lanes[3] ^ lanes[5] ^ lanes[7];
    // The blocks end at a multiple of eight, so i is even here and data[i] still belongs to the
    // high byte.
    for (; i + 1 < length; i += 2) {
        high ^= data[i];
        low ^= data[i + 1];
    }
    if (i < length)
        high ^= data[i];
    return static_cast<std::uint16_t>(high << 8 | low);
}

// Packs eight cells into a byte, the first cell in the lowest bit: cells 0 and 3 set give 0x09. A
// channel cell counts as set when its low eight bits are not all zero, and reads back as 1.
void EncodePick(const CPickRow& pick, std::uint8_t* out) {
    for (int byte = 0; byte < CPickRow::kChannelCount / 8; ++byte) {
        const std::int32_t* cells = &pick.m_data[static_cast<std::size_t>(byte * 8)];
        unsigned bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= ((cells[k] & 0xFF) != 0 ? 1u : 0u) << k;
        out[byte] = static_cast<std::uint8_t>(bits);
    }
    // Each value gets one byte, so only cells from 0 to 255 read back unchanged.
    out[5] = static_cast<std::uint8_t>(pick.m_data[CPickRow::kRaising]);
    out[6] = static_cast<std::uint8_t>(pick.m_data[CPickRow::kTakeUp]);
    out[7] = static_cast<std::uint8_t>(pick.m_data[CPickRow::kLetOff]);
}

// The eight cells that each channel byte value stands for.
struct ChannelCells {
    // Filled at compile time, lowest bit first: the byte 5 stands for the cells 1, 0, 1, 0, 0, 0,
    // 0, 0. DecodePick then copies eight cells at once instead of testing bits.
    std::array<std::array<std::int32_t, 8>, 256> cells;
    constexpr ChannelCells() : cells() {
        for (unsigned value = 0; value < 256; ++value)
            for (unsigned k = 0; k < 8; ++k)
                cells[value][k] = static_cast<std::int32_t>((value >> k) & 1u);
    }
};
constexpr ChannelCells kChannelCells;

// The values follow the channel bytes directly, in the image and in the cells. With 8 bytes per
// pick they land in cells 40 to 42; with 4, one byte fills cells 0 to 7 and the values go to cells
// 8 to 10. Cells beyond them are not touched.
void DecodePick(const std::uint8_t* in, std::size_t bytesPerPick, CPickRow& pick) {
    // With at most 8 bytes per pick there are at most 5 channel bytes, so no bit lands past
    // cell 39 and the three values end at cell 42 at the latest.
    const std::size_t channelBytes = bytesPerPick - kValueCells;
    std::int32_t* cells = pick.m_data.data();
    for (std::size_t j = 0; j < channelBytes; ++j)
        std::memcpy(cells + 8 * j, kChannelCells.cells[in[j]].data(), 8 * sizeof(std::int32_t));
    for (std::size_t v = 0; v < kValueCells; ++v)
        cells[8 * channelBytes + v] = in[channelBytes + v];
}

// The loop bodies of an image that passed every test.
void DecodeLoopBodies(const std::uint8_t* in, std::uint64_t n, std::uint64_t bytesPerPick,
                      std::vector<CLoopBody>& bodies) {
    // Nothing below tests bounds: the table and all picks must already be known to fit the buffer.
    // Picks are read one after another across the bodies; the offset and length in a table entry
    // are not used.
    bodies.resize(n);
    const std::uint8_t* data = in + kHeaderSize + kEntrySize * n + 4;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t* entry = in + kHeaderSize + kEntrySize * i;
        CLoopBody& body = bodies[i];
        // The count was written as the unsigned form of a signed number, and the cast back
        // restores it.
        body.m_nLoopCount = static_cast<std::int32_t>(Get32(entry + 4));
        const std::uint32_t count = Get32(entry);
        body.m_picks.reserve(count);
        for (std::uint32_t p = 0; p < count; ++p) {
            CPickRow& pick = body.m_picks.emplace_back();
            DecodePick(data, bytesPerPick, pick);
            data += bytesPerPick;
        }
    }
}

// Lets a failed test record its error and return false in one statement; a caller that passed no
// `why` gets only the false.
bool Refuse(EImageError* why, EImageError error) {
    if (why)
        *why = error;
    return false;
}

} // namespace

const texts::SCoreText& DescribeImageError(EImageError error) {
    switch (error) {
    case EImageError::None:
        return texts::kImageOk;
    case EImageError::TooShort:
        return texts::kImageTooShort;
    case EImageError::BadMagic:
        return texts::kImageBadMagic;
    case EImageError::TruncatedTable:
        return texts::kImageTruncatedTable;
    case EImageError::TruncatedPickData:
        return texts::kImageTruncatedPickData;
    case EImageError::BadEndMarker:
        return texts::kImageBadEndMarker;
    case EImageError::ChecksumOutside:
        return texts::kImageChecksumOutside;
    case EImageError::ChecksumMismatch:
        return texts::kImageChecksumMismatch;
    case EImageError::UnsupportedBytesPerPick:
        return texts::kImageUnsupportedBytesPerPick;
    case EImageError::OutOfMemory:
        return texts::kFileNotEnoughMemory;
    case EImageError::CannotOpen:
        return texts::kFileCannotOpen;
    case EImageError::EmptyFile:
        return texts::kImageEmptyFile;
    }
    // Reached only by a value that matches none of the cases.
    return texts::kImageInvalid;
}

// The length an image claims, worked out from its header alone: the larger of what the table needs
// without picks and what the checksummed range plus the eight trailer bytes needs. Returns 0 when
// the header is incomplete. The magic is not tested here.
std::uint64_t ImageLengthFromHeader(std::span<const std::uint8_t> header) {
    if (header.size() < kHeaderSize)
        return 0;
    const std::uint64_t n = Get32(header.data() + 8);
    const std::uint64_t checksumLength = Get32(header.data() + 16);
    return std::max<std::uint64_t>(kFixedSize + kEntrySize * n, kHeaderSize + checksumLength + 8);
}

// WriteImage sizes its buffer by this and writes without further tests, so the two must agree byte
// for byte. Loop counts do not matter: 10 picks repeated 100 times still take 80 bytes of pick
// data.
std::uint64_t ImageLength(const std::vector<CLoopBody>& loopBodies) {
    std::uint64_t picks = 0;
    for (const CLoopBody& body : loopBodies)
        picks += body.m_picks.size();
    return kFixedSize + kEntrySize * loopBodies.size() + kWrittenBytesPerPick * picks;
}

std::uint64_t CWeaveDoc::GetImageLength() const {
    return ImageLength(m_loopBodies);
}

namespace {

// The bytes before the picks as WriteImage writes them: the header, the loop body table and the
// data marker, into `out`, which holds HeadLength(loopBodies) bytes.
std::size_t HeadLength(const std::vector<CLoopBody>& loopBodies) {
    return kHeaderSize + kEntrySize * loopBodies.size() + 4;
}

void WriteImageHead(const std::vector<CLoopBody>& loopBodies, std::uint8_t* out) {
    const std::size_t n = loopBodies.size();
    // Two different totals: `picks` counts stored picks, `totalPicks` counts them with repeats.
    // Bodies of 10 picks three times and 4 picks twice give 14 and 38. The second is multiplied
    // unsigned, so a huge product wraps rather than overflowing a signed number.
    std::size_t picks = 0;
    std::uint32_t totalPicks = 0;
    for (const CLoopBody& body : loopBodies) {
        picks += body.m_picks.size();
        totalPicks += static_cast<std::uint32_t>(body.m_picks.size()) *
                      static_cast<std::uint32_t>(body.m_nLoopCount);
    }
    const std::size_t tableLength = kEntrySize * n;
    const std::size_t dataLength = kWrittenBytesPerPick * picks;
    // The checksum covers table, data marker and picks, but not the header; WriteImage passes
    // Checksum this same range.
    const std::size_t checksumLength = tableLength + 4 + dataLength;

    Put32(out + 0, kMagic);
    Put32(out + 4, 0x00020000); // format words 0 and 2
    Put32(out + 8, static_cast<std::uint32_t>(n));
    Put32(out + 12, totalPicks);
    Put32(out + 16, static_cast<std::uint32_t>(checksumLength));
    Put32(out + 20, static_cast<std::uint32_t>(tableLength));
    Put32(out + 24, kWrittenBytesPerPick);

    std::uint8_t* entry = out + kHeaderSize;
    // Offsets count from the start of the image. The first body begins right after the data marker
    // and each next one where the last ended, 80 bytes further on after a body of 10 picks.
    auto offset = static_cast<std::uint32_t>(kHeaderSize + tableLength + 4);
    for (const CLoopBody& body : loopBodies) {
        const auto count = static_cast<std::uint32_t>(body.m_picks.size());
        const auto length = static_cast<std::uint32_t>(count * kWrittenBytesPerPick);
        Put32(entry + 0, count);
        Put32(entry + 4, static_cast<std::uint32_t>(body.m_nLoopCount));
        Put32(entry + 8, offset);
        Put32(entry + 12, length);
        entry += kEntrySize;
        offset += length;
    }
    // `entry` now points just past the table, or just past the header when there are no loop
    // bodies.
    Put32(entry, kDataMarker);
}

} // namespace

void CWeaveDoc::WriteImage(std::vector<std::uint8_t>& bytes) const {
    bytes.resize(static_cast<std::size_t>(GetImageLength()));
    std::uint8_t* out = bytes.data();
    WriteImageHead(m_loopBodies, out);
    const std::size_t head = HeadLength(m_loopBodies);
    std::uint8_t* data = out + head;
    for (const CLoopBody& body : m_loopBodies)
        for (const CPickRow& pick : body.m_picks) {
            EncodePick(pick, data);
            data += kWrittenBytesPerPick;
        }
    // Must follow the picks, since the sum covers them and `data` now marks their end. The 16-bit
    // sum goes into a 32-bit field whose upper half is zero.
    Put32(data, Checksum(out + kHeaderSize, static_cast<std::size_t>(data - out) - kHeaderSize));
    Put32(data + 4, kEndMarker);
}

// Eight bytes a pick decode one to one and ReadImage has checked the end marker, so the length,
// the bytes before the picks and the checksum decide (an image read despite its checksum has
// another one than WriteImage writes).
bool CWeaveDoc::IsWrittenImage(std::span<const std::uint8_t> bytes) const {
    // Comes first because the steps below rely on it: with equal lengths the buffer holds at least
    // the head and the trailer.
    if (bytes.size() != GetImageLength())
        return false;
    // A changed loop count or pick count shows up in the head. The picks themselves are not
    // compared, so the document must still hold those that were read from `bytes`.
    std::vector<std::uint8_t> head(HeadLength(m_loopBodies));
    WriteImageHead(m_loopBodies, head.data());
    const std::size_t trailer = bytes.size() - imagelayout::kTrailerSize;
    return std::equal(head.begin(), head.end(), bytes.begin()) &&
           Get32(bytes.data() + trailer) ==
               Checksum(bytes.data() + kHeaderSize, trailer - kHeaderSize);
}

bool CWeaveDoc::ReadImage(std::span<const std::uint8_t> bytes, EImageError* why,
                          bool despiteChecksum) {
    // Done before the first test, so that every refusal leaves the document reset.
    Reset();
    const std::uint8_t* in = bytes.data();
    const std::uint64_t size = bytes.size();
    // Covers the whole header, so the reads at fixed places below stay inside the buffer.
    if (size < kFixedSize)
        return Refuse(why, EImageError::TooShort);
    if (!imagelayout::HasMagic(in))
        return Refuse(why, EImageError::BadMagic);

    // All lengths in 64 bits: n is at most 2^32 - 1 and every pick count is checked against
    // the buffer before it is added, so nothing here can wrap.
    const std::uint64_t n = imagelayout::GetLoopBodyCount(in);
    const std::uint64_t tableLength = kEntrySize * n;
    // Must come before the pick counts are read, because they lie in this table.
    if (size < tableLength + kHeaderSize + 4)
        return Refuse(why, EImageError::TruncatedTable);
    std::uint64_t picks = 0;
    // Stops as soon as the sum exceeds the size: a pick takes at least three bytes, so such an
    // image cannot fit anyway.
    for (std::uint64_t i = 0; i < n && picks <= size; ++i)
        picks += imagelayout::GetEntryPickCount(in, i);

    const std::uint64_t bytesPerPick = imagelayout::GetBytesPerPick(in);
    if (bytesPerPick < kMinBytesPerPick || bytesPerPick > kMaxBytesPerPick)
        return Refuse(why, EImageError::UnsupportedBytesPerPick);
    // Only a shortfall is refused; an image followed by further bytes is still read.
    if (picks > size || size < picks * bytesPerPick + tableLength + kFixedSize)
        return Refuse(why, EImageError::TruncatedPickData);

    const std::uint64_t dataStart = imagelayout::GetDataStart(in);
    // Found from the pick count and not from the end of the buffer, so bytes after the trailer
    // play no part.
    const std::uint8_t* trailer = in + dataStart + picks * bytesPerPick;
    if (Get32(trailer + 4) != kEndMarker)
        return Refuse(why, EImageError::BadEndMarker);
    const std::uint64_t checksumLength = Get32(in + 16);
    // The header supplies this length, so it is tested before Checksum runs over it. The
    // subtraction cannot wrap, as the size is at least kFixedSize.
    if (checksumLength > size - kHeaderSize)
        return Refuse(why, EImageError::ChecksumOutside);
    // The whole 32-bit field is compared with a 16-bit sum, so a field with any upper bit set also
    // differs.
    const bool checksumDiffers = Get32(trailer) != Checksum(in + kHeaderSize, checksumLength);
    if (checksumDiffers && !despiteChecksum)
        return Refuse(why, EImageError::ChecksumMismatch);

    // Memory may run out after some bodies are decoded; Reset drops them, so no half-read program
    // remains.
    try {
        DecodeLoopBodies(in, n, bytesPerPick, m_loopBodies);
    } catch (const std::bad_alloc&) {
        Reset();
        return Refuse(why, EImageError::OutOfMemory);
    }
    // With despiteChecksum a read can succeed and still report ChecksumMismatch, so such a caller
    // has to look at `why` as well as the result.
    if (why)
        *why = checksumDiffers ? EImageError::ChecksumMismatch : EImageError::None;
    return true;
}
