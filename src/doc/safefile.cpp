// The one place where files are opened, written, synced and renamed with the system's calls.
#include "doc/safefile.h"

#include "doc/savefault.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// What a save needs to know of an existing target.
struct STarget {
    bool exists = false;
    bool severalLinks = false;
#ifdef _WIN32
    DWORD attributes = 0;
#else
    struct stat status {};
#endif
};

// ---- The system's calls ------------------------------------------------------------------

#ifdef _WIN32

using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;

Handle FromStored(std::intptr_t handle) {
    return reinterpret_cast<Handle>(handle);
}
std::intptr_t ToStored(Handle handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// The generic conditions for the reasons a user is told, so that they compare with std::errc.
std::error_code LastError() {
    const DWORD code = GetLastError();
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(std::errc::filename_too_long);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(std::errc::file_exists);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return std::make_error_code(std::errc::not_enough_memory);
    default:
        return {static_cast<int>(code), std::system_category()};
    }
}

bool CloseFile(Handle& handle, std::error_code& ec) {
    const bool closed = CloseHandle(handle) != 0;
    handle = kNoHandle;
    if (!closed)
        ec = LastError();
    return closed;
}

// An existing file on a disk, not a pipe, console or other device.
bool OpenDiskFile(const fs::path& path, DWORD access, DWORD share, Handle& handle,
                  BY_HANDLE_FILE_INFORMATION& info, std::error_code& ec) {
    handle = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == kNoHandle) {
        ec = LastError();
        return false;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        ec = EFileError::NotRegularFile;
    } else if (!GetFileInformationByHandle(handle, &info)) {
        ec = LastError();
    } else {
        return true;
    }
    std::error_code ignored;
    CloseFile(handle, ignored);
    return false;
}

bool OpenForReading(const fs::path& path, Handle& handle, std::uint64_t& size,
                    std::error_code& ec) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ec = EFileError::NotRegularFile;
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!OpenDiskFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, handle, info, ec))
        return false;
    size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return true;
}

bool ReadSome(Handle handle, std::uint8_t* into, std::size_t count, std::size_t& got,
              std::error_code& ec) {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(handle, into, chunk, &read, nullptr)) {
        ec = LastError();
        return false;
    }
    got = read;
    return true;
}

bool InspectTarget(const fs::path& path, STarget& target, std::error_code& ec) {
    target.attributes = GetFileAttributesW(path.c_str());
    if (target.attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND)
            return true;
        ec = LastError();
        return false;
    }
    target.exists = true;
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        ec = EFileError::NotRegularFile;
        return false;
    }
    return true;
}

bool OpenExistingForWriting(const fs::path& path, STarget& target, Handle& handle,
                            std::error_code& ec) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!OpenDiskFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, handle, info, ec))
        return false;
    target.severalLinks = info.nNumberOfLinks > 1;
    return true;
}

// The new file takes the target's attributes (hidden, archive...); its access rights come from
// the folder, as those of any file made there, so there is no owner to keep. Nobody else may
// open it while it is open: that tells the temporary file of a running save from a left one.
bool CreateExclusively(const fs::path& path, const STarget& target, bool, Handle& handle, bool&,
                       std::error_code& ec) {
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = target.exists && (target.attributes & kept) ? target.attributes & kept
                                                                         : FILE_ATTRIBUTE_NORMAL;
    handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         attributes, nullptr);
    if (handle == kNoHandle) {
        ec = LastError();
        return false;
    }
    return true;
}

bool WriteAt(Handle handle, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count,
             std::error_code& ec) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN)) {
        ec = LastError();
        return false;
    }
    while (count > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!WriteFile(handle, bytes, chunk, &written, nullptr)) {
            ec = LastError();
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

bool Truncate(Handle handle, std::uint64_t size, std::error_code& ec) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
        ec = LastError();
        return false;
    }
    return true;
}

bool SyncFile(Handle handle, std::error_code& ec) {
    if (!FlushFileBuffers(handle)) {
        ec = LastError();
        return false;
    }
    return true;
}

bool RenameOver(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ec = LastError();
        return false;
    }
    return true;
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end of the file.
bool OpenForAppending(const fs::path& path, Handle& handle, std::uint64_t& size,
                      std::error_code& ec) {
    handle = CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == kNoHandle) {
        ec = LastError();
        return false;
    }
    LARGE_INTEGER length;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        ec = EFileError::NotRegularFile;
    else if (!GetFileSizeEx(handle, &length))
        ec = LastError();
    else {
        size = static_cast<std::uint64_t>(length.QuadPart);
        return true;
    }
    std::error_code ignored;
    CloseFile(handle, ignored);
    return false;
}

bool ReadByteAt(Handle handle, std::uint64_t offset, std::uint8_t& byte, std::error_code& ec) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    if (!ReadFile(handle, &byte, 1, &read, &at) || read != 1) {
        ec = LastError();
        return false;
    }
    return true;
}

bool AppendBytes(Handle handle, std::string_view bytes, std::error_code& ec) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        ec = LastError();
        return false;
    }
    return true;
}

// MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk.
void SyncFolder(const fs::path&) {}

void RemoveFile(const fs::path& path) {
    DeleteFileW(path.c_str());
}

// A file that is open cannot be renamed over another one.
constexpr bool kRenamesOpenFiles = false;

// Opened without sharing, the temporary file is already held against every other process.
bool LockTemporary(Handle, const fs::path&) {
    return true;
}

// Deleting fails while a running save holds the file open.
void RemoveIfAbandoned(const fs::path& path) {
    DeleteFileW(path.c_str());
}

fs::path CacheFolder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    return local && *local ? fs::path(local) : fs::path();
}

// The console's Ctrl+C reaches the process on another thread while the save holds its
// temporary file open, which cannot be deleted then; the next save removes it.
class CEndingSignalGuard {
public:
    void SetRemovable(const fs::path&) {}
    void ClearRemovable() {}
};

#else

using Handle = int;
const Handle kNoHandle = -1;

Handle FromStored(std::intptr_t handle) {
    return static_cast<Handle>(handle);
}
std::intptr_t ToStored(Handle handle) {
    return handle;
}

std::error_code LastError() {
    return {errno, std::system_category()};
}

bool CloseFile(Handle& handle, std::error_code& ec) {
    const bool closed = ::close(handle) == 0;
    handle = kNoHandle;
    if (!closed)
        ec = LastError();
    return closed;
}

// Opens with `flags` what must be a regular file, and learns its size.
bool OpenRegularFile(const fs::path& path, int flags, Handle& handle, std::uint64_t& size,
                     std::error_code& ec) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; for a regular file it changes
    // nothing.
    handle = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (handle < 0) {
        ec = LastError();
        return false;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        ec = LastError();
    else if (!S_ISREG(status.st_mode))
        ec = EFileError::NotRegularFile;
    else {
        size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }
    std::error_code ignored;
    CloseFile(handle, ignored);
    return false;
}

bool ReadSome(Handle handle, std::uint8_t* into, std::size_t count, std::size_t& got,
              std::error_code& ec) {
    for (;;) {
        const ssize_t read = ::read(handle, into, count);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return true;
        }
        if (errno != EINTR) {
            ec = LastError();
            return false;
        }
    }
}

bool InspectTarget(const fs::path& path, STarget& target, std::error_code& ec) {
    if (::stat(path.c_str(), &target.status) != 0) {
        if (errno == ENOENT)
            return true;
        ec = LastError();
        return false;
    }
    target.exists = true;
    target.severalLinks = target.status.st_nlink > 1;
    if (!S_ISREG(target.status.st_mode)) {
        ec = EFileError::NotRegularFile;
        return false;
    }
    return true;
}

bool OpenExistingForWriting(const fs::path& path, STarget&, Handle& handle, std::error_code& ec) {
    handle = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        ec = LastError();
        return false;
    }
    return true;
}

// The new file has the target's permission bits from the start (the umask can only take bits
// away) and, with `takeOwner`, its owner and group where the system lets this user.
bool CreateExclusively(const fs::path& path, const STarget& target, bool takeOwner, Handle& handle,
                       bool& ownerChanged, std::error_code& ec) {
    const mode_t mode = target.exists ? target.status.st_mode & 0777 : 0666;
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (handle < 0) {
        ec = LastError();
        return false;
    }
    if (!target.exists || !takeOwner)
        return true;
    if (::fchown(handle, target.status.st_uid, target.status.st_gid) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), target.status.st_gid);
    // A change of owner clears the set-id bits, so the exact bits come last.
    struct stat made {};
    if (::fchmod(handle, target.status.st_mode & 07777) != 0 || ::fstat(handle, &made) != 0) {
        ec = LastError();
        std::error_code ignored;
        CloseFile(handle, ignored);
        ::unlink(path.c_str());
        return false;
    }
    ownerChanged = made.st_uid != target.status.st_uid || made.st_gid != target.status.st_gid;
    return true;
}

bool WriteAt(Handle handle, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count,
             std::error_code& ec) {
    while (count > 0) {
        const ssize_t written = ::pwrite(handle, bytes, count, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ec = LastError();
            return false;
        }
        bytes += written;
        offset += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool Truncate(Handle handle, std::uint64_t size, std::error_code& ec) {
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0) {
        ec = LastError();
        return false;
    }
    return true;
}

bool SyncFile(Handle handle, std::error_code& ec) {
    if (::fsync(handle) != 0) {
        ec = LastError();
        return false;
    }
    return true;
}

bool RenameOver(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ec = LastError();
        return false;
    }
    return true;
}

// The rename is only durable once the folder is; a folder that cannot be synced (some network
// file systems) leaves the new file in place all the same.
void SyncFolder(const fs::path& folder) {
    const int handle =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        (void)::fsync(handle);
        ::close(handle);
    }
}

void RemoveFile(const fs::path& path) {
    ::unlink(path.c_str());
}

// Kept open, the temporary file stays locked until its rename.
constexpr bool kRenamesOpenFiles = true;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// False where another save removed the file as left behind before it was locked: the caller
// makes another one. A file system without locks cannot tell a running save from a killed one.
bool LockTemporary(Handle handle, const fs::path& path) {
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK;
    struct stat opened {
    }, named{};
    return ::fstat(handle, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// A temporary file whose lock no process holds was left by a save that was killed.
void RemoveIfAbandoned(const fs::path& path) {
    const int handle =
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat opened {
    }, named{};
    if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        SameFile(opened, named))
        ::unlink(path.c_str());
    ::close(handle);
}

fs::path CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return cache;
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".cache" : fs::path();
}

// The file that a signal which ends the process removes first: a temporary file, or a copy
// that is incomplete or no longer needed. Only what a signal handler may touch.
char g_removable[PATH_MAX];
volatile std::sig_atomic_t g_hasRemovable = 0;

void OnEndingSignal(int signal) {
    if (g_hasRemovable)
        ::unlink(g_removable);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal); // delivered as the handler returns, and ends the process
}

// For the time of a save, the signals that would end the process remove its temporary file
// first. A signal the process handles or ignores itself is left alone: it does not end the save.
class CEndingSignalGuard {
public:
    CEndingSignalGuard() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction current {};
            if (::sigaction(kSignals[i], nullptr, &current) != 0 ||
                (current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction caught {};
            caught.sa_handler = OnEndingSignal;
            sigemptyset(&caught.sa_mask);
            for (int other : kSignals) // one removal at a time
                sigaddset(&caught.sa_mask, other);
            m_caught[i] = ::sigaction(kSignals[i], &caught, &m_previous[i]) == 0;
        }
    }
    ~CEndingSignalGuard() {
        ClearRemovable();
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            if (m_caught[i])
                ::sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    CEndingSignalGuard(const CEndingSignalGuard&) = delete;
    CEndingSignalGuard& operator=(const CEndingSignalGuard&) = delete;

    // Set before the file is made, so that no moment is left where it exists unprotected.
    void SetRemovable(const fs::path& path) {
        ClearRemovable();
        if (path.native().size() >= sizeof g_removable)
            return;
        std::copy(path.native().begin(), path.native().end(), g_removable);
        g_removable[path.native().size()] = '\0';
        std::atomic_signal_fence(std::memory_order_seq_cst);
        g_hasRemovable = 1;
    }
    void ClearRemovable() {
        g_hasRemovable = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kSignals)]{};
    bool m_caught[std::size(kSignals)] = {};
};

bool OpenForReading(const fs::path& path, Handle& handle, std::uint64_t& size,
                    std::error_code& ec) {
    return OpenRegularFile(path, O_RDONLY, handle, size, ec);
}

// O_APPEND: every write goes to the end of the file, also beside another process's writes.
bool OpenForAppending(const fs::path& path, Handle& handle, std::uint64_t& size,
                      std::error_code& ec) {
    return OpenRegularFile(path, O_RDWR | O_APPEND | O_CREAT, handle, size, ec);
}

bool ReadByteAt(Handle handle, std::uint64_t offset, std::uint8_t& byte, std::error_code& ec) {
    if (::pread(handle, &byte, 1, static_cast<off_t>(offset)) != 1) {
        ec = LastError();
        return false;
    }
    return true;
}

// One write() of the whole line; a regular file takes it whole unless the disk is full.
bool AppendBytes(Handle handle, std::string_view bytes, std::error_code& ec) {
    ssize_t written;
    do
        written = ::write(handle, bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(bytes.size())) {
        ec = written < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
        return false;
    }
    return true;
}

#endif

// ---- The steps of a save ----------------------------------------------------------------

class CFile {
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() {
        if (m_handle != kNoHandle) {
            std::error_code ignored;
            CloseFile(m_handle, ignored);
        }
    }
    Handle& Get() { return m_handle; }
    bool Close(std::error_code& ec) { return m_handle == kNoHandle || CloseFile(m_handle, ec); }

private:
    Handle m_handle = kNoHandle;
};

// A step that fails by injection writes half of the bytes first, as a full disk would.
bool WriteAll(Handle handle, std::span<const std::uint8_t> bytes, ESaveStep step,
              std::error_code& ec) {
    std::error_code injected;
    const bool fails = SaveStepFails(step, injected);
    const std::size_t count = fails ? bytes.size() / 2 : bytes.size();
    if (!WriteAt(handle, 0, bytes.data(), count, ec))
        return false;
    ec = injected;
    return !fails;
}

bool Sync(Handle handle, std::error_code& ec) {
    return !SaveStepFails(ESaveStep::Sync, ec) && SyncFile(handle, ec);
}

// The name a save gives its temporary file beside `target`: hidden, the target's name, 16 hex
// digits and ".tmp", so that the next save of the target knows one that a killed save left.
constexpr std::size_t kRandomDigits = 16;
const fs::path kTemporarySuffix = ".tmp";
const fs::path kCopySuffix = ".bak";

fs::path RandomName(const fs::path& prefix, const fs::path& suffix, std::mt19937_64& random) {
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
    fs::path name = prefix;
    name += ".";
    name += digits;
    name += suffix;
    return name;
}

fs::path TemporaryPrefix(const fs::path& target) {
    fs::path prefix = ".";
    prefix += target.filename();
    return prefix;
}

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool IsTemporaryNameOf(const fs::path& name, const fs::path& target) {
    const auto& text = name.native();
    const auto prefix = TemporaryPrefix(target).native() + fs::path::value_type('.');
    const auto& suffix = kTemporarySuffix.native();
    if (text.size() != prefix.size() + kRandomDigits + suffix.size() ||
        text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](auto c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Makes a file of a name no file has, `prefix` and random digits and `suffix` in `folder`; the
// signal guard removes it from before it exists until the caller says otherwise.
bool CreateUnique(const fs::path& folder, const fs::path& prefix, const fs::path& suffix,
                  const STarget& model, bool takeOwner, CEndingSignalGuard& guard, CFile& file,
                  fs::path& path, bool& ownerChanged, std::error_code& ec) {
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder / RandomName(prefix, suffix, random);
        ec.clear();
        guard.SetRemovable(path);
        if (CreateExclusively(path, model, takeOwner, file.Get(), ownerChanged, ec)) {
            if (LockTemporary(file.Get(), path))
                return true;
            file.Close(ec);
            ec = std::make_error_code(std::errc::file_exists);
        }
        guard.ClearRemovable();
        if (ec != std::errc::file_exists)
            return false;
    }
    return false;
}

bool CreateTemporary(const fs::path& target, const STarget& info, CEndingSignalGuard& guard,
                     CFile& file, fs::path& temp, bool& ownerChanged, std::error_code& ec) {
    if (SaveStepFails(ESaveStep::Create, ec))
        return false;
    if (CreateUnique(FolderOf(target), TemporaryPrefix(target), kTemporarySuffix, info, true, guard,
                     file, temp, ownerChanged, ec))
        return true;
    if (ec == std::errc::filename_too_long)
        ec = EFileError::TemporaryNameTooLong;
    return false;
}

// Copies the old contents into `into`, synced with its name.
bool CopyContents(const fs::path& from, CFile& into, const fs::path& intoPath,
                  std::error_code& ec) {
    CInputFile old;
    if ((ec = old.Open(from)))
        return false;
    std::vector<std::uint8_t> chunk;
    for (std::uint64_t offset = 0;; offset += chunk.size()) {
        chunk.clear();
        if ((ec = old.Read(chunk, 1 << 20)))
            return false;
        if (chunk.empty())
            break;
        if (!WriteAt(into.Get(), offset, chunk.data(), chunk.size(), ec))
            return false;
    }
    if (!SyncFile(into.Get(), ec) || !into.Close(ec))
        return false;
    SyncFolder(FolderOf(intoPath));
    return true;
}

bool KeepCopyIn(const fs::path& folder, const fs::path& target, const STarget& info,
                CEndingSignalGuard& guard, fs::path& copy, std::error_code& ec) {
    CFile file;
    bool ownerChanged = false;
    if (!CreateUnique(folder, target.filename(), kCopySuffix, info, false, guard, file, copy,
                      ownerChanged, ec))
        return false;
    if (!CopyContents(target, file, copy, ec)) {
        std::error_code ignored;
        file.Close(ignored);
        RemoveFile(copy);
        guard.ClearRemovable();
        return false;
    }
    guard.ClearRemovable(); // from here on the copy may be all that is left of the old contents
    return true;
}

// A complete, synced copy of the old contents before a write in place: beside the file, else in
// the user's cache folder. Where neither takes it, the reason is the one beside the file.
bool KeepCopy(const fs::path& target, const STarget& info, CEndingSignalGuard& guard,
              fs::path& copy, std::error_code& ec) {
    if (SaveStepFails(ESaveStep::KeepCopy, ec))
        return false;
    if (KeepCopyIn(FolderOf(target), target, info, guard, copy, ec))
        return true;
    const std::error_code besideError = ec;
    fs::path cache = CacheFolder();
    if (!cache.empty()) {
        cache /= "tessara";
        std::error_code ignored;
        if (fs::create_directories(cache, ignored))
            fs::permissions(cache, fs::perms::owner_all, ignored);
        if (KeepCopyIn(cache, target, info, guard, copy, ec))
            return true;
    }
    ec = besideError;
    return false;
}

// Written, synced and read back after a copy of the old contents is kept; from the first write
// on, a failure can have damaged the file, and the copy stays.
bool WriteInPlace(const fs::path& path, const STarget& info, CFile& file,
                  std::span<const std::uint8_t> bytes, CEndingSignalGuard& guard,
                  SSaveResult& result) {
    std::error_code& ec = result.error;
    fs::path copy;
    if (!KeepCopy(path, info, guard, copy, ec))
        return false;
    result.oldFileMayBeDamaged = true;
    result.keptCopy = copy;
    if (!WriteAll(file.Get(), bytes, ESaveStep::InPlace, ec) ||
        !Truncate(file.Get(), bytes.size(), ec) || !Sync(file.Get(), ec) || !file.Close(ec))
        return false;
    CInputFile check;
    std::vector<std::uint8_t> written;
    if ((ec = check.Open(path)) || (ec = check.Read(written, bytes.size() + 1)))
        return false;
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
        ec = EFileError::ChangedAfterWriting;
        return false;
    }
    guard.SetRemovable(copy);
    RemoveFile(copy);
    result.oldFileMayBeDamaged = false;
    result.keptCopy.clear();
    return true;
}

// Where the folder refuses a new file by permission, only a write in place can save.
bool RefusedByPermission(const std::error_code& ec) {
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
           ec == std::errc::read_only_file_system;
}

} // namespace

void RemoveAbandonedTemporaries(const fs::path& target) {
    std::error_code ec;
    for (fs::directory_iterator entry(FolderOf(target), ec), end; !ec && entry != end;
         entry.increment(ec))
        if (IsTemporaryNameOf(entry->path().filename(), target))
            RemoveIfAbandoned(entry->path());
}

// ---- Reading -----------------------------------------------------------------------------

CInputFile::~CInputFile() {
    if (m_handle != -1) {
        Handle handle = FromStored(m_handle);
        std::error_code ignored;
        CloseFile(handle, ignored);
    }
}

std::error_code CInputFile::Open(const fs::path& path) {
    Handle handle = kNoHandle;
    std::error_code ec;
    if (OpenForReading(path, handle, m_size, ec))
        m_handle = ToStored(handle);
    return ec;
}

std::error_code CInputFile::Read(std::vector<std::uint8_t>& bytes, std::size_t count) {
    const Handle handle = FromStored(m_handle);
    std::error_code ec;
    try {
        // The size at opening is the likely end; whatever follows is read in blocks.
        const std::uint64_t expected = m_size > bytes.size() ? m_size - bytes.size() + 1 : 1;
        bytes.reserve(bytes.size() +
                      static_cast<std::size_t>(std::min<std::uint64_t>(count, expected)));
        while (count > 0) {
            const std::size_t start = bytes.size();
            const std::size_t chunk =
                std::min(count, std::max<std::size_t>(bytes.capacity() - start, 64 * 1024));
            bytes.resize(start + chunk);
            std::size_t got = 0;
            const bool read = ReadSome(handle, bytes.data() + start, chunk, got, ec);
            bytes.resize(start + got);
            if (!read || got == 0)
                break;
            count -= got;
        }
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    return ec;
}

std::error_code ReadFileBytes(const fs::path& path, std::uint64_t limit,
                              std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    CInputFile file;
    if (std::error_code ec = file.Open(path))
        return ec;
    if (file.GetSize() > limit)
        return EFileError::TooLarge;
    // One byte more than allowed shows a file that grew since it was opened.
    if (std::error_code ec = file.Read(bytes, static_cast<std::size_t>(limit + 1)))
        return ec;
    if (bytes.size() > limit)
        return EFileError::TooLarge;
    return {};
}

// ---- Saving ------------------------------------------------------------------------------

bool ReplaceFileContents(const fs::path& path, std::span<const std::uint8_t> bytes,
                         SSaveResult* outcome) {
    SSaveResult local;
    SSaveResult& result = outcome ? *outcome : local;
    result = SSaveResult();
    std::error_code& ec = result.error;
    if (!path.has_filename()) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    fs::path target = path;
    if (fs::is_symlink(target, ec)) { // replace the file the link points to, keep the link
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    ec.clear();

    STarget info;
    if (!InspectTarget(target, info, ec))
        return false;
    CFile existing; // a read-only file is refused even where the folder would allow a rename
    if (info.exists && !OpenExistingForWriting(target, info, existing.Get(), ec))
        return false;
    CEndingSignalGuard guard;
    RemoveAbandonedTemporaries(target);
    if (info.severalLinks)
        return WriteInPlace(target, info, existing, bytes, guard, result);

    CFile temp;
    fs::path tempPath;
    bool ownerChanged = false;
    if (!CreateTemporary(target, info, guard, temp, tempPath, ownerChanged, ec)) {
        if (!info.exists || !RefusedByPermission(ec))
            return false;
        ec.clear();
        return WriteInPlace(target, info, existing, bytes, guard, result);
    }
    std::error_code ignored; // Windows renames only over a file that nobody holds open
    existing.Close(ignored);
    const bool written = WriteAll(temp.Get(), bytes, ESaveStep::Write, ec) &&
                         Sync(temp.Get(), ec) && (kRenamesOpenFiles || temp.Close(ec)) &&
                         !SaveStepFails(ESaveStep::Rename, ec) && RenameOver(tempPath, target, ec);
    if (!written) {
        temp.Close(ignored); // Windows removes only a file that nobody holds open
        RemoveFile(tempPath);
        return false;
    }
    guard.ClearRemovable();
    temp.Close(ignored); // the contents are synced and in place
    SyncFolder(FolderOf(target));
    ec.clear();
    result.ownerChanged = ownerChanged;
    return true;
}

std::error_code AppendLine(const fs::path& path, std::string_view line, std::uint64_t rotateAt,
                           const fs::path& rotated) {
    std::error_code ec;
    CFile file;
    std::uint64_t size = 0;
    if (!OpenForAppending(path, file.Get(), size, ec))
        return ec;
    if (size >= rotateAt) {
        std::error_code ignored; // Windows renames only a file that nobody holds open
        file.Close(ignored);
        if (!RenameOver(path, rotated, ec) || !OpenForAppending(path, file.Get(), size, ec))
            return ec;
    }
    std::uint8_t last = '\n';
    if (size > 0 && !ReadByteAt(file.Get(), size - 1, last, ec))
        return ec;
    std::string whole;
    if (last != '\n')
        whole.append(1, '\n');
    whole.append(line);
    if (!AppendBytes(file.Get(), whole, ec) || !SyncFile(file.Get(), ec) || !file.Close(ec))
        return ec;
    return {};
}
