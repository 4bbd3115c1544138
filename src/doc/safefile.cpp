// The one place where files are opened, written, synced and renamed with the system's calls.
#include "doc/safefile.h"

#include <algorithm>
#include <new>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::optional<ESaveStep> g_failingStep;
std::error_code g_injectedError;

bool Fails(ESaveStep step, std::error_code& ec) {
    if (g_failingStep != step)
        return false;
    ec = g_injectedError;
    return true;
}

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
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::permission_denied);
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
// the folder, as those of any file made there.
bool CreateExclusively(const fs::path& path, const STarget& target, Handle& handle,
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

bool OpenForReading(const fs::path& path, Handle& handle, std::uint64_t& size,
                    std::error_code& ec) {
    // Without O_NONBLOCK opening a FIFO waits for a writer; for a regular file it changes
    // nothing.
    handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
// away) and, where the system lets this user, its owner and group.
bool CreateExclusively(const fs::path& path, const STarget& target, Handle& handle,
                       std::error_code& ec) {
    const mode_t mode = target.exists ? target.status.st_mode & 0777 : 0666;
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (handle < 0) {
        ec = LastError();
        return false;
    }
    if (!target.exists)
        return true;
    if (::fchown(handle, target.status.st_uid, target.status.st_gid) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), target.status.st_gid);
    // A change of owner clears the set-id bits, so the exact bits come last.
    if (::fchmod(handle, target.status.st_mode & 07777) != 0) {
        ec = LastError();
        std::error_code ignored;
        CloseFile(handle, ignored);
        ::unlink(path.c_str());
        return false;
    }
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

// O_APPEND: every write goes to the end of the file, also beside another process's writes.
bool OpenForAppending(const fs::path& path, Handle& handle, std::uint64_t& size,
                      std::error_code& ec) {
    handle =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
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
    const bool fails = Fails(step, injected);
    const std::size_t count = fails ? bytes.size() / 2 : bytes.size();
    if (!WriteAt(handle, 0, bytes.data(), count, ec))
        return false;
    ec = injected;
    return !fails;
}

bool Sync(Handle handle, std::error_code& ec) {
    return !Fails(ESaveStep::Sync, ec) && SyncFile(handle, ec);
}

// Names beside the target that no file has: hidden, and recognisably this file's.
fs::path TemporaryName(const fs::path& target, std::mt19937_64& random) {
    fs::path name = ".";
    name += target.filename();
    name += "." + std::to_string(random() % 1000000000u) + ".tmp";
    return target.parent_path() / name;
}

bool CreateTemporary(const fs::path& target, const STarget& info, CFile& file, fs::path& temp,
                     std::error_code& ec) {
    if (Fails(ESaveStep::Create, ec))
        return false;
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(target, random);
        ec.clear();
        if (CreateExclusively(temp, info, file.Get(), ec))
            return true;
        if (ec != std::errc::file_exists)
            return false;
    }
    return false;
}

// Written, synced and read back; from the first write on, a failure can have damaged the file.
bool WriteInPlace(const fs::path& path, CFile& file, std::span<const std::uint8_t> bytes,
                  SSaveFailure& failure) {
    std::error_code& ec = failure.error;
    failure.oldFileMayBeDamaged = true;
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
    failure.oldFileMayBeDamaged = false;
    return true;
}

} // namespace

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
                         SSaveFailure* failure) {
    SSaveFailure local;
    SSaveFailure& result = failure ? *failure : local;
    result = SSaveFailure();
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
    if (info.severalLinks)
        return WriteInPlace(target, existing, bytes, result);

    CFile temp;
    fs::path tempPath;
    if (!CreateTemporary(target, info, temp, tempPath, ec)) {
        if (!info.exists)
            return false;
        ec.clear();
        return WriteInPlace(target, existing, bytes, result);
    }
    std::error_code ignored; // Windows renames only over a file that nobody holds open
    existing.Close(ignored);
    const bool written = WriteAll(temp.Get(), bytes, ESaveStep::Write, ec) &&
                         Sync(temp.Get(), ec) && temp.Close(ec) && !Fails(ESaveStep::Rename, ec) &&
                         RenameOver(tempPath, target, ec);
    if (!written) {
        std::error_code ignored; // Windows removes only a file that nobody holds open
        temp.Close(ignored);
        RemoveFile(tempPath);
        return false;
    }
    SyncFolder(target.parent_path());
    ec.clear();
    return true;
}

void InjectSaveFailure(std::optional<ESaveStep> step, std::error_code error) {
    g_failingStep = step;
    g_injectedError = error;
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
