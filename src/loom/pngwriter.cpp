/*
 * Writes a PNG front to back into the caller's vector. The constructor puts out the signature and
 * IHDR, AddRow passes a filter byte and the pixels to AddData, which gathers them in m_block and
 * keeps the Adler-32 sums, and EmitBlock wraps each full block in an IDAT chunk. Finish must come
 * once, after the last row, because the last block carries the checksum.
 */
#include "loom/pngwriter.h"

#include "doc/crc32.h"

#include <array>
#include <string_view>

namespace {

// A stored block gives its length in 16 bits.
constexpr std::size_t kMaxStoredBlock = 65535;
constexpr std::uint32_t kAdlerModulus = 65521;

// PNG numbers and the Adler-32 checksum have their highest byte first.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           std::span<const std::uint8_t> data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its range starts here.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(std::span(out).subspan(typeAt)));
}

} // namespace

CPngWriter::CPngWriter(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height)
    : m_out(out) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    m_out.insert(m_out.end(), std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filter, no interlace
    Chunk(m_out, "IHDR", header);
    m_block.reserve(kMaxStoredBlock);
}

void CPngWriter::AddRow(std::span<const std::uint8_t> rgb) {
    // Each row of a PNG starts with its filter type; 0 leaves the bytes as they are.
    static constexpr std::uint8_t kNoFilter[] = {0};
    AddData(kNoFilter);
    AddData(rgb);
}

void CPngWriter::AddData(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kMaxStoredBlock - m_block.size());
        const auto part = bytes.first(take);
        m_block.insert(m_block.end(), part.begin(), part.end());
        // Adler-32 sums, reduced often enough that they never overflow.
        for (std::size_t at = 0; at < part.size();) {
            const std::size_t run = std::min<std::size_t>(part.size() - at, 5552);
            for (std::size_t i = at; i < at + run; ++i) {
                m_adlerA += part[i];
                m_adlerB += m_adlerA;
            }
            m_adlerA %= kAdlerModulus;
            m_adlerB %= kAdlerModulus;
            at += run;
        }
        bytes = bytes.subspan(take);
        // Emitting a block as soon as it is full leaves room for at least one byte on the next
        // turn, so the loop always advances.
        if (m_block.size() == kMaxStoredBlock)
            EmitBlock(false);
    }
}

// One IDAT chunk per stored block: [zlib header] block header, data [, Adler-32].
void CPngWriter::EmitBlock(bool final) {
    std::vector<std::uint8_t> data;
    // 11 is the most that is added: 2 bytes of zlib header, 5 of block header and 4 of checksum.
    data.reserve(m_block.size() + 11);
    if (!m_headerWritten)
        data.insert(data.end(), {0x78, 0x01}); // deflate, 32 KiB window, no dictionary
    m_headerWritten = true;
    const auto length = static_cast<std::uint16_t>(m_block.size());
    const auto inverse = static_cast<std::uint16_t>(~length);
    data.push_back(final ? 1 : 0); // BFINAL, BTYPE 00: stored
    // Deflate stores the length and its complement lowest byte first, unlike the numbers Put32
    // writes.
    for (std::uint16_t half : {length, inverse})
        data.insert(data.end(),
                    {static_cast<std::uint8_t>(half), static_cast<std::uint8_t>(half >> 8)});
    data.insert(data.end(), m_block.begin(), m_block.end());
    if (final)
        Put32(data, m_adlerB << 16 | m_adlerA);
    Chunk(m_out, "IDAT", data);
    m_block.clear();
}

void CPngWriter::Finish() {
    // This block may be empty, when the pixels ended exactly on a block's edge; a stored block of
    // length 0 is valid and still carries the end mark and the checksum.
    EmitBlock(true);
    Chunk(m_out, "IEND", {});
}
