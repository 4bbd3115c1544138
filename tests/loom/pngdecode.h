// A PNG reader for the tests: 8-bit RGB without interlacing, filter 0, the zlib stream in stored
// deflate blocks, every CRC-32 and the Adler-32 checked. Anything else fails the test.
#pragma once

#include "doc/crc32.h"
#include "loom/loomsetup.h"
#include "loom/pngwriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct SDecodedPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<SRgb> pixels; // row by row

    // Needs x < width and y < height: an x beyond the width would land in a later row.
    SRgb At(std::uint32_t x, std::uint32_t y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// Big-endian, as PNG stores its numbers and zlib its Adler-32; four bytes must be present from
// `at`.
inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Works in three stages: the chunks are walked and their IDAT data joined, the stored blocks are
// unwrapped into raw bytes, and these are cut into rows of pixels. A mismatch is recorded as a
// test failure without ending the function.
inline SDecodedPng DecodePng(const std::vector<std::uint8_t>& png) {
    SDecodedPng decoded;
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. The first one follows
    // the 8-byte signature.
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::uint32_t length = Get32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers the type and the data but not the length field.
        const std::span<const std::uint8_t> typeAndData(png.data() + at + 4, length + 4);
        EXPECT_EQ(Crc32(typeAndData), Get32(png, at + 8 + length)) << type;
        const std::vector<std::uint8_t> data(typeAndData.begin() + 4, typeAndData.end());
        if (type == "IHDR") {
            decoded.width = Get32(data, 0);
            decoded.height = Get32(data, 4);
            // Bit depth 8, colour type 2 (RGB), then compression, filter method and interlacing,
            // all 0.
            EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 8, data.end()),
                      (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));
        } else if (type == "IDAT") {
            // The zlib stream may be split between IDAT chunks at any byte, so it is parsed only
            // once joined.
            zlib.insert(zlib.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
            EXPECT_EQ(at + 12, png.size());
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended);
    // The two bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721 = 31 *
    // 991.
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0) << "zlib header check";
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool final = false; !final;) {
        // Bit 0 marks the last block; the bits above it hold the type, 0 for stored, and padding.
        final = (zlib[at] & 1) != 0;
        EXPECT_EQ(zlib[at] >> 1, 0) << "not a stored block";
        // Deflate stores this length little-endian, followed by its complement, so the XOR with
        // 0xFFFF must give the second field.
        const std::uint32_t length = zlib[at + 1] | zlib[at + 2] << 8;
        EXPECT_EQ(length ^ 0xFFFF, static_cast<std::uint32_t>(zlib[at + 3] | zlib[at + 4] << 8));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // `at` now stands just behind the last block, where the checksum of the unpacked bytes ends
    // the stream.
    EXPECT_EQ(Get32(zlib, at), b << 16 | a) << "Adler-32";
    EXPECT_EQ(at + 4, zlib.size());
    // One filter byte, then 3 bytes per pixel: a width of 10 makes 31.
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(decoded.width);
    EXPECT_EQ(raw.size(), stride * decoded.height);
    // The second condition stops at the last complete row when there is less data than the header
    // announces.
    for (std::size_t y = 0; y < decoded.height && (y + 1) * stride <= raw.size(); ++y) {
        EXPECT_EQ(raw[y * stride], 0) << "filter of row " << y;
        for (std::size_t x = 0; x < decoded.width; ++x) {
            const std::size_t p = y * stride + 1 + 3 * x;
            decoded.pixels.push_back({raw[p], raw[p + 1], raw[p + 2]});
        }
    }
    return decoded;
}
