// The bytes a test compares: a program's image and a file's contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "doc/weavedoc.h"

inline std::vector<std::uint8_t> ImageOf(const CWeaveDoc& doc) {
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    return image;
}

inline std::vector<std::uint8_t> Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}
