// Program files: a .heb file holds exactly the program image.
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "doc/widetext.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    return !in.bad();
}

} // namespace

bool CWeaveDoc::LoadFile(const std::wstring& path, EImageError* why) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(WidePath(path), bytes)) {
        if (why)
            *why = EImageError::CannotOpen;
        return false;
    }
    if (bytes.empty()) {
        if (why)
            *why = EImageError::EmptyFile;
        return false;
    }
    if (!ReadImage(bytes, why))
        return false;
    SetPathName(path);
    return true;
}

bool CWeaveDoc::SaveFile(const std::wstring& path) const {
    std::vector<std::uint8_t> image;
    WriteImage(image);
    return ReplaceFileContents(path, image);
}
