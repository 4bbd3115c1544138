#include "doc/safefile.h"

#include "doc/widetext.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

bool WriteNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return false;
    out.close();
    return !out.fail();
}

// A name beside the target that no file has yet.
bool MakeTempPath(const fs::path& target, fs::path& temp) {
    static unsigned counter = 0;
    std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        std::random_device{}() ^ ++counter);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = ".";
        name += target.filename(); // native form: no narrow conversion of the name
        name += "." + std::to_string(random() % 1000000000u) + ".tmp";
        temp = target.parent_path() / name;
        std::error_code ec;
        if (!fs::exists(temp, ec) && !ec)
            return true;
    }
    return false;
}

} // namespace

bool ReplaceFileContents(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    fs::path target = WidePath(path);
    if (!target.has_filename())
        return false;
    std::error_code ec;
    if (fs::is_symlink(target, ec)) { // replace the file the link points to, keep the link
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists) {
        // The replacement goes through the folder, so ask the file itself whether it may be
        // written: a read-only file stays refused. Appending opens it without changing it.
        if (!fs::is_regular_file(status) ||
            !std::ofstream(target, std::ios::binary | std::ios::app))
            return false;
    }

    fs::path temp;
    if (!MakeTempPath(target, temp))
        return false;
    bool saved = WriteNewFile(temp, bytes);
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
