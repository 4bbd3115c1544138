#include "doc/processlock.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cwctype>
#include <system_error>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

CProcessLock::~CProcessLock() {
    Unlock();
}

#ifdef _WIN32

// The mutex is held by having made it: a second CreateMutex of the name, from any process or
// thread, finds it there. Unlike owning a mutex, this is tied to no thread, and the last handle's
// closing (at the latest the process's end) removes it.
bool CProcessLock::LockName(const std::wstring& name) {
    Unlock();
    HANDLE handle = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    if (handle == nullptr)
        return error != ERROR_ACCESS_DENIED; // another user's process holds it
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

bool CProcessLock::LockFile(const std::filesystem::path& path) {
    // Names cannot hold a backslash and are at most MAX_PATH long: the path's hash names it.
    std::error_code ec;
    std::wstring key = std::filesystem::absolute(path, ec).lexically_normal().wstring();
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a over the case-folded path
    for (wchar_t c : key) {
        hash ^= static_cast<std::uint64_t>(std::towupper(static_cast<wint_t>(c)));
        hash *= 1099511628211ull;
    }
    std::wstring name = L"Global\\Tessara.File.";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    return LockName(name);
}

bool CProcessLock::IsHeld() const {
    return m_handle != nullptr;
}

void CProcessLock::Unlock() {
    if (m_handle != nullptr)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

// LockFile makes no file.
void CProcessLock::RemoveAndUnlock() {
    Unlock();
}

#else

// An flock belongs to the open file: a second descriptor of the same file, also in this
// process, is refused. The lock counts only while the path still names the locked file: one
// removed by its holder between the open and the flock is made anew.
bool CProcessLock::LockFile(const std::filesystem::path& path) {
    Unlock();
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0)
            return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return !busy;
        }
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            m_fd = fd;
            m_path = path;
            return true;
        }
        ::close(fd);
    }
    // Removed each time as soon as it was made: others are at it.
    return false;
}

bool CProcessLock::IsHeld() const {
    return m_fd >= 0;
}

void CProcessLock::Unlock() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

void CProcessLock::RemoveAndUnlock() {
    if (m_fd >= 0)
        ::unlink(m_path.c_str());
    Unlock();
}

#endif
