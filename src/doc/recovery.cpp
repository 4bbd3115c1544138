/*
 * Keeps recovery copies of programs on disk and finds the ones left behind. A copy is an image, a
 * JSON sidecar and a lock file that share one random name. Claim takes a free name and its lock,
 * Write and Read then work on the other two files, and Discard removes everything, the lock last.
 * FindLeftCopies takes a lock it can get as the sign that no editor uses the copy, and hands the
 * copy out with that lock held.
 */
#include "doc/recovery.h"

#include "doc/coretexts.h"
#include "doc/datafolder.h"
#include "doc/programformat.h"
#include "doc/safefile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kImageExtension = ".heb";
constexpr const char* kSidecarExtension = ".json";
constexpr const char* kLockExtension = ".lock";

// A WIF threading's end: its knives' bits.
constexpr std::uint64_t kEndLimit = std::uint64_t{1} << CPickRow::kKnifeCount;

using Unit = fs::path::value_type;
using UnsignedUnit = std::make_unsigned_t<Unit>;

// The path's UTF-8 text where that names the path exactly; none for a path of bytes that are no
// UTF-8 (Linux) or of unpaired surrogates (Windows).
std::optional<std::string> ExactText(const fs::path& path) {
    // Three things can rule the text out: the conversion throws, dump throws on invalid UTF-8, or
    // the path made from the text differs from the original. Each gives nullopt.
    try {
        const std::u8string text = path.u8string();
        std::string utf8(text.begin(), text.end());
        (void)json(utf8).dump(); // refuses what is no UTF-8
        if (fs::path(text).native() == path.native())
            return utf8;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Going through u8string makes the path read the text as UTF-8; a plain narrow string would be
// read in the system's own encoding on Windows.
fs::path PathOfText(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string SidecarText(const CWeaveDoc& doc, const fs::path& displayName,
                        const std::string& time) {
    json sidecar = json::object();
    // A path that UTF-8 cannot name goes as its system's code units, never changed.
    if (const std::optional<std::string> text = ExactText(doc.GetPathName())) {
        sidecar["path"] = *text;
    } else {
        json units = json::array();
        // Units go in unsigned because ReadPath accepts no negative numbers: the byte 0xFF, which
        // is -1 as a signed char, is stored as 255.
        for (const Unit unit : doc.GetPathName().native())
            units.push_back(static_cast<UnsignedUnit>(unit));
        sidecar["pathUnits"] = units;
    }
    sidecar["name"] = PathText(displayName);
    sidecar["time"] = time;
    // An empty threading is left out, and ReadSidecar takes the missing key as empty.
    if (!doc.m_wifThreading.empty())
        sidecar["threading"] = doc.m_wifThreading;
    // The replace handler puts a substitute character for invalid UTF-8 instead of throwing. It
    // cannot alter the path, which is either proven UTF-8 or a list of numbers.
    return sidecar.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool ReadString(const json& sidecar, const char* key, std::string& value) {
    const auto found = sidecar.find(key);
    if (found == sidecar.end() || !found->is_string())
        return false;
    value = found->get<std::string>();
    return true;
}

bool ReadPath(const json& sidecar, fs::path& path) {
    const auto units = sidecar.find("pathUnits");
    // "pathUnits" decides when present: if it is malformed the read fails, without falling back to
    // "path".
    if (units == sidecar.end()) {
        std::string text;
        if (!ReadString(sidecar, "path", text))
            return false;
        path = PathOfText(text);
        return true;
    }
    if (!units->is_array())
        return false;
    fs::path::string_type native;
    for (const json& unit : *units) {
        // Negative numbers, fractions and zero are refused, as is anything wider than a path unit:
        // the limit is 255 where units are bytes and 65535 on Windows.
        if (!unit.is_number_unsigned() || unit.get<std::uint64_t>() == 0 ||
            unit.get<std::uint64_t>() > std::numeric_limits<UnsignedUnit>::max())
            return false;
        native.push_back(static_cast<Unit>(unit.get<UnsignedUnit>()));
    }
    path = std::move(native);
    return true;
}

bool ReadSidecar(std::span<const std::uint8_t> bytes, SRecoveryInfo& info,
                 std::vector<std::uint32_t>& threading) {
    // With exceptions turned off, bad JSON yields a discarded value, which is no object and so
    // fails the test below.
    const json sidecar = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    std::string name;
    if (!sidecar.is_object() || !ReadPath(sidecar, info.path) ||
        !ReadString(sidecar, "name", name) || !ReadString(sidecar, "time", info.time))
        return false;
    info.displayName = PathOfText(name);
    threading.clear();
    const auto ends = sidecar.find("threading");
    if (ends == sidecar.end())
        return true;
    if (!ends->is_array())
        return false;
    for (const json& end : *ends) {
        // The limit is one bit above the last knife, so the highest accepted value has every
        // knife's bit set.
        if (!end.is_number_unsigned() || end.get<std::uint64_t>() >= kEndLimit)
            return false;
        threading.push_back(end.get<std::uint32_t>());
    }
    return true;
}

CReason About(const fs::path& file, CReason reason) {
    return ReasonAbout(PathText(file), std::move(reason));
}

// A name no other copy has: random, so that no two editors, nor one and a copy left behind,
// meet on it.
fs::path RandomName(std::mt19937_64& random) {
    // Sixteen hexadecimal digits and the terminating null.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    return digits;
}

} // namespace

fs::path RecoveryFolder() {
    const fs::path data = UserDataFolder();
    // An empty folder stays empty; appending to it would give a relative "recovery" in the current
    // directory.
    return data.empty() ? data : data / "recovery";
}

CRecoveryCopy::CRecoveryCopy(fs::path folder, fs::path name, std::unique_ptr<CProcessLock> lock)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_lock(std::move(lock)) {}

std::unique_ptr<CRecoveryCopy> CRecoveryCopy::Claim(const fs::path& folder) {
    std::error_code ec;
    // It holds the user's programs: for the user alone.
    if (fs::create_directories(folder, ec)) {
        // Reached only when this call made the folder. A separate error code is used so that
        // failing to set permissions does not make Claim give up.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
    if (ec)
        return nullptr;
    // The clock as well: some systems' random_device gives the same numbers in every process.
    std::random_device device;
    std::mt19937_64 random(
        (std::uint64_t{device()} << 32 | device()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The limit ends the search in a folder where no lock can be taken.
    for (int attempt = 0; attempt < 16; ++attempt) {
        CRecoveryCopy copy(folder, RandomName(random), std::make_unique<CProcessLock>());
        const auto exists = [&copy](const char* extension) {
            std::error_code ignored;
            // symlink_status does not follow links, so a link to a missing file also counts as a
            // name in use.
            return fs::exists(fs::symlink_status(copy.FilePath(extension), ignored));
        };
        if (exists(kImageExtension) || exists(kSidecarExtension) || exists(kLockExtension))
            continue;
        // The lock settles it when two editors pick the same name and both find it free. An
        // attempt without the lock moves on to another name.
        if (copy.m_lock->LockFile(copy.FilePath(kLockExtension)) && copy.m_lock->IsHeld())
            return std::make_unique<CRecoveryCopy>(std::move(copy));
    }
    return nullptr;
}

fs::path CRecoveryCopy::FilePath(const char* extension) const {
    fs::path path = m_folder / m_name;
    // Appends to the name itself, where `/=` would start a new path component.
    path += extension;
    return path;
}

fs::path CRecoveryCopy::GetImagePath() const {
    return FilePath(kImageExtension);
}

fs::path CRecoveryCopy::GetSidecarPath() const {
    return FilePath(kSidecarExtension);
}

std::error_code CRecoveryCopy::Write(const CWeaveDoc& doc, const fs::path& displayName,
                                     const std::string& time) const {
    // Both contents are ready before a file is touched, so running out of memory here leaves the
    // previous copy as it was.
    std::vector<std::uint8_t> image;
    std::string sidecar;
    try {
        doc.WriteImage(image);
        sidecar = SidecarText(doc, displayName, time);
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    const auto replace = [](const fs::path& path, std::span<const std::uint8_t> bytes) {
        SSaveResult result;
        if (ReplaceFileContents(path, bytes, &result))
            return std::error_code();
        // An empty code means success to the caller, so a failure that brought no code of its own
        // becomes an I/O error.
        return result.error ? result.error : std::make_error_code(std::errc::io_error);
    };
    // The sidecar goes first, and the image is not attempted if that fails, so a first write that
    // stops halfway does not leave an image without its path and name.
    if (std::error_code ec =
            replace(GetSidecarPath(),
                    {reinterpret_cast<const std::uint8_t*>(sidecar.data()), sidecar.size()}))
        return ec;
    return replace(GetImagePath(), image);
}

bool CRecoveryCopy::Read(CWeaveDoc& doc, SRecoveryInfo& info, CReason& reason) const {
    const fs::path sidecarPath = GetSidecarPath();
    std::vector<std::uint8_t> bytes;
    if (const std::error_code ec = ReadFileBytes(sidecarPath, kMaxTextFileBytes, bytes)) {
        reason = About(sidecarPath, DescribeFileError(ec, sidecarPath));
        return false;
    }
    // Everything is read into locals and moved out at the end, so a failure at any step leaves
    // `doc` and `info` unchanged.
    SRecoveryInfo read;
    std::vector<std::uint32_t> threading;
    if (!ReadSidecar(bytes, read, threading)) {
        reason = About(sidecarPath, texts::kRecoveryBadSidecar);
        return false;
    }
    const fs::path imagePath = GetImagePath();
    CWeaveDoc program;
    EImageError why = EImageError::None;
    std::error_code fileError;
    if (!program.LoadFile(imagePath, &why, &fileError)) {
        reason = About(imagePath, DescribeLoadError(why, fileError, imagePath));
        return false;
    }
    // Must follow LoadFile, which sets the path to the image in the recovery folder; the recorded
    // path replaces it. The program is marked modified because it comes from a copy, not from the
    // file at that path.
    program.SetPathName(read.path);
    program.m_wifThreading = std::move(threading);
    program.SetModified(true);
    doc = std::move(program);
    info = std::move(read);
    return true;
}

// Missing files and failed removals are passed over. The lock stays, so the copy keeps its name
// and can be written again.
void CRecoveryCopy::Remove() const {
    for (const fs::path& file : {GetSidecarPath(), GetImagePath()}) {
        std::error_code ignored;
        fs::remove(file, ignored);
        RemoveAbandonedTemporaries(file);
    }
}

void CRecoveryCopy::Discard() {
    Remove();
    // Released last, so that FindLeftCopies in another process cannot take the copy while its
    // files are being removed. The pointer is null in a copy that has been moved from.
    if (m_lock)
        m_lock->RemoveAndUnlock();
}

std::vector<CRecoveryCopy> FindLeftCopies(const fs::path& folder) {
    std::vector<CRecoveryCopy> copies;
    if (folder.empty())
        return copies;
    // Each name, and whether an image or a sidecar has it.
    std::map<fs::path, bool> names;
    std::error_code ec;
    // An error ends the loop without an exception, and the names gathered so far are still used.
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const fs::path file = entry->path().filename();
        const fs::path extension = file.extension();
        const fs::path name = file.stem();
        // Temporary files of a save are hidden.
        if (name.empty() || name.native().front() == '.')
            continue;
        // An image or sidecar sets true whatever the order of the entries; try_emplace leaves an
        // existing value alone, so a lock file seen later does not turn it back to false.
        if (extension == kImageExtension || extension == kSidecarExtension)
            names[name] = true;
        else if (extension == kLockExtension)
            names.try_emplace(name, false);
    }
    std::vector<std::pair<fs::file_time_type, CRecoveryCopy>> found;
    for (const auto& [name, hasCopy] : names) {
        fs::path lockPath = folder / name;
        lockPath += kLockExtension;
        auto lock = std::make_unique<CProcessLock>();
        if (!lock->LockFile(lockPath) || !lock->IsHeld())
            continue; // its editor runs, or the folder cannot be locked
        // A lock file on its own holds no program, so it is cleared away. This waits until the
        // lock is taken, because a running editor may have claimed the name and not yet written.
        if (!hasCopy) {
            lock->RemoveAndUnlock();
            continue;
        }
        CRecoveryCopy copy(folder, name, std::move(lock));
        std::error_code ignored;
        // The sidecar dates the copy, or the image where the sidecar is missing. If neither time
        // can be read, the result is the earliest possible time and the copy sorts last.
        fs::file_time_type time = fs::last_write_time(copy.GetSidecarPath(), ignored);
        if (ignored)
            time = fs::last_write_time(copy.GetImagePath(), ignored);
        found.emplace_back(time, std::move(copy));
    }
    // Newest first. Copies with equal times keep the name order that the map gave them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [time, copy] : found)
        copies.push_back(std::move(copy));
    return copies;
}
