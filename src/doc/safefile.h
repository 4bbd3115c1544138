// Reading and saving files with the system's own calls: opening never blocks on anything but a
// regular file, and a save never loses the previous file.
#pragma once

#include "doc/reason.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

// Failures the system has no code for.
enum class EFileError {
    NotRegularFile = 1, // a folder, a FIFO, a device
    TooLarge,
    ChangedAfterWriting,  // reading back a file written in place gave other bytes
    TemporaryNameTooLong, // the target's name leaves no room for a temporary name beside it
};
const std::error_category& FileErrorCategory();
std::error_code make_error_code(EFileError error);
template <> struct std::is_error_code_enum<EFileError> : std::true_type {};

// A path in a message: UTF-8 on Windows, its bytes on Linux.
std::string PathText(const std::filesystem::path& path);

// The reason for a failed file operation: the system's reason for the common cases.
// With the file's `path`, a missing file that is a symbolic link says what the link points to.
CReason DescribeFileError(const std::error_code& error, const std::filesystem::path& path = {});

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

struct SSaveResult {
    std::error_code error;
    // Only a failed write in place can damage the previous file; its contents are then kept in
    // `keptCopy`.
    bool oldFileMayBeDamaged = false;
    std::filesystem::path keptCopy;
    // A save that succeeded but could not give the new file the old one's owner and group.
    bool ownerChanged = false;
};

// Creates a temporary file beside `path` exclusively, with the target's permission bits, owner
// and group, writes and syncs it, renames it over `path` and syncs the folder. Only where the
// folder refuses a new file by permission while the target is writable, or where the target has
// several hard links, the target is written in place: after a synced copy of the old contents
// is kept beside it (else in the user's cache folder), and read back before that copy is
// removed. A read-only target is refused; a link is followed and kept. On failure nothing but a
// write in place touches the old file. While the temporary file is written it is locked, and
// SIGINT, SIGTERM and SIGHUP remove it before they end the process; temporary files of this
// target that killed saves left behind are removed.
bool ReplaceFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         SSaveResult* result = nullptr);

// Removes the temporary files beside `target` that saves of it which were killed left behind; a
// running save's is kept.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);

// Appends `line` (a whole line, its newline included) to the regular file at `path`, creating
// the file but not its folder, in one write, and syncs it: a crash loses at most this line.
// When the file does not end in a newline (a line cut short by a crash) a newline goes first, so
// that `line` stays whole on a line of its own. A file already holding `rotateAt` bytes or more
// is first renamed to `rotated`, replacing that.
std::error_code AppendLine(const std::filesystem::path& path, std::string_view line,
                           std::uint64_t rotateAt, const std::filesystem::path& rotated);
