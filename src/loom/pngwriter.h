// A PNG encoder for 8-bit RGB pictures, fed one row at a time: the pixels go into stored
// (uncompressed) deflate blocks, so encoding costs no more than copying them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CPngWriter {
public:
    // The largest width and height a PNG allows.
    static constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

    // Starts the file in `out`, which must stay alive until Finish; 0 < width, height <= kMaxSide.
    CPngWriter(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height);
    // The next row: width x 3 bytes, red, green, blue.
    void AddRow(std::span<const std::uint8_t> rgb);
    // Ends the file after the last row.
    void Finish();

private:
    void AddData(std::span<const std::uint8_t> bytes);
    void EmitBlock(bool final);

    std::vector<std::uint8_t>& m_out;
    std::vector<std::uint8_t> m_block; // the stored block being filled
    std::uint32_t m_adlerA = 1;
    std::uint32_t m_adlerB = 0;
    bool m_headerWritten = false;
};
