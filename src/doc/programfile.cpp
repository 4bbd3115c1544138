// Program files: a .heb file holds exactly the program image.
#include "doc/weavedoc.h"
#include "doc/widetext.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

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

bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return false;
    out.close();
    return !out.fail();
}

// A name beside the target that no file has yet.
bool MakeTempPath(const fs::path& target, fs::path& temp) {
    static unsigned counter = 0;
    std::mt19937_64 random(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::random_device{}() ^ ++counter);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = ".";
        name += target.filename();  // native form: no narrow conversion of the name
        name += "." + std::to_string(random() % 1000000000u) + ".tmp";
        temp = target.parent_path() / name;
        std::error_code ec;
        if (!fs::exists(temp, ec) && !ec)
            return true;
    }
    return false;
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
    fs::path target = WidePath(path);
    if (!target.has_filename())
        return false;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {  // replace the file the link points to, keep the link
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists) {
        // The replacement goes through the folder, so ask the file itself whether it may be
        // written: a read-only file stays refused. Appending opens it without changing it.
        if (!fs::is_regular_file(status) || !std::ofstream(target, std::ios::binary | std::ios::app))
            return false;
    }

    std::vector<std::uint8_t> image;
    WriteImage(image);
    fs::path temp;
    if (!MakeTempPath(target, temp))
        return false;
    bool saved = WriteNewFile(temp, image);
    if (saved && exists) {
        fs::permissions(temp, status.permissions(), fs::perm_options::replace, ec);
        saved = !ec;
    }
    if (saved) {
        fs::rename(temp, target, ec);
        saved = !ec;
    }
    if (!saved)
        fs::remove(temp, ec);
    return saved;
}
