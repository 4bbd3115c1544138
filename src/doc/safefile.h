// Reading and saving files with the system's own calls: opening never blocks on anything but a
// regular file, and a save never loses the previous file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

// Failures the system has no code for.
enum class EFileError {
    NotRegularFile = 1, // a folder, a FIFO, a device
    TooLarge,
    ChangedAfterWriting, // reading back a file written in place gave other bytes
};
const std::error_category& FileErrorCategory();
std::error_code make_error_code(EFileError error);
template <> struct std::is_error_code_enum<EFileError> : std::true_type {};

// Short English reason for a failed file operation: the system's reason for the common cases.
std::string DescribeFileError(const std::error_code& error);

// A regular file open for reading. Folders, FIFOs and devices are refused before anything is
// read, and opening a FIFO does not wait for a writer.
class CInputFile {
public:
    CInputFile() = default;
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;
    ~CInputFile();

    std::error_code Open(const std::filesystem::path& path);
    // The size when it was opened.
    std::uint64_t GetSize() const { return m_size; }
    // Appends up to `count` further bytes to `bytes`; fewer only at the end of the file.
    std::error_code Read(std::vector<std::uint8_t>& bytes, std::size_t count);

private:
    std::intptr_t m_handle = -1;
    std::uint64_t m_size = 0;
};

// Reads a whole regular file of at most `limit` bytes; a longer one is TooLarge.
std::error_code ReadFileBytes(const std::filesystem::path& path, std::uint64_t limit,
                              std::vector<std::uint8_t>& bytes);

struct SSaveFailure {
    std::error_code error;
    // Only a failed write in place can damage the previous file.
    bool oldFileMayBeDamaged = false;
};

// Creates a temporary file beside `path` exclusively, with the target's permission bits, owner
// and group, writes and syncs it, renames it over `path` and syncs the folder. Where no
// temporary file can be made but the target is writable, or where the target has several hard
// links, the target is written in place, synced and read back. A read-only target is refused;
// a link is followed and kept. On failure nothing but a write in place touches the old file.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         SSaveFailure* failure = nullptr);
