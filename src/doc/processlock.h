// A lock that other processes see, taken without waiting: what keeps a bridge to one download,
// verify or read at a time, and an editor's recovery copy its own. The process's end lets it go
// at the latest.
#pragma once

#include <filesystem>
#include <string>

class CProcessLock {
public:
    CProcessLock() = default;
    ~CProcessLock();
    CProcessLock(const CProcessLock&) = delete;
    CProcessLock& operator=(const CProcessLock&) = delete;

    // The lock of the file at path. POSIX: an flock on the file, which is created empty when
    // missing (and again when its holder removed it meanwhile); Windows: a named mutex of the
    // machine, named after the file's absolute path, and no file. False at once while another
    // lock holds it, also one of this process. True, holding nothing, where no lock can be had
    // (the file cannot be made): the file's own accesses then fail with their reason.
    bool LockFile(const std::filesystem::path& path);
#ifdef _WIN32
    // The named mutex `name` of the machine, e.g. one per bridge device.
    bool LockName(const std::wstring& name);
#endif
    // Whether a lock is held: false also after a LockFile that could make no file.
    bool IsHeld() const;
    void Unlock();
    // Removes the file of a LockFile while still holding it, then lets go: whoever opened it
    // meanwhile finds it gone and locks a new one.
    void RemoveAndUnlock();

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
    std::filesystem::path m_path;
#endif
};
