// Program files: a .heb file holds exactly the program image; JSON and WIF files are read and
// written through their formats.
#include "doc/coretexts.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace fs = std::filesystem;

namespace {

// The largest chip, a 24C4096, holds 512 KiB: a whole-chip dump may be that long whatever
// program it holds.
constexpr std::uint64_t kLargestChipBytes = 512 * 1024;
// What ReadProgramBytes takes from an oversized file before ImageLengthFromHeader can judge it.
constexpr std::size_t kHeaderBytes = 28;

// Lets an EFileError travel as a std::error_code beside the system's own errors, with its text
// taken from the core texts. A value outside the enum gets the fallback string after the switch.
class CFileErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "tessara-file"; }
    std::string message(int code) const override {
        switch (static_cast<EFileError>(code)) {
        case EFileError::NotRegularFile:
            return std::string(texts::kFileNotRegular);
        case EFileError::TooLarge:
            return std::string(texts::kFileTooLarge);
        case EFileError::ChangedAfterWriting:
            return std::string(texts::kFileChangedAfterWriting);
        case EFileError::TemporaryNameTooLong:
            return std::string(texts::kFileTemporaryNameTooLong);
        }
        return "unknown file error";
    }
};

// Returns false so that a caller can set both results and fail in one statement. Either pointer
// may be null. Without an ec the file error is cleared, so a refusal over content carries no stale
// system error.
bool Refuse(EImageError* why, EImageError error, std::error_code* fileError = nullptr,
            std::error_code ec = {}) {
    if (why)
        *why = error;
    if (fileError)
        *fileError = ec;
    return false;
}

// How many bytes a program file may hold: a header that describes a larger image raises the
// bound up to the fixed limit, so a huge file is refused before it is read.
std::error_code ReadProgramBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    CInputFile file;
    if (std::error_code ec = file.Open(path))
        return ec;
    std::uint64_t limit = kLargestChipBytes;
    if (file.GetSize() > limit) {
        if (std::error_code ec = file.Read(bytes, kHeaderBytes))
            return ec;
        // The inner min caps what a header can claim, the outer max keeps the chip size as the
        // floor: a header claiming 100 bytes leaves the limit at 524288, one claiming 600000
        // raises it to 600000. The header bytes already read count towards the total, so the next
        // read then asks for 600001 - 28 = 599973.
        limit = std::max(limit, std::min(kMaxProgramFileBytes, ImageLengthFromHeader(bytes)));
        if (file.GetSize() > limit)
            return EFileError::TooLarge;
    }
    // One byte more than allowed shows a file that grew while it was read.
    if (std::error_code ec = file.Read(bytes, static_cast<std::size_t>(limit + 1 - bytes.size())))
        return ec;
    if (bytes.size() > limit)
        return EFileError::TooLarge;
    return {};
}

} // namespace

const std::error_category& FileErrorCategory() {
    // Error codes compare their categories by address, so there must be exactly one instance; as a
    // local static it is built on first use.
    static const CFileErrorCategory category;
    return category;
}

std::error_code make_error_code(EFileError error) {
    // The conversion of an EFileError to std::error_code goes through here, as in the TooLarge
    // returns of ReadProgramBytes.
    return {static_cast<int>(error), FileErrorCategory()};
}

std::string PathText(const fs::path& path) {
    // UTF-8 on every platform, copied byte by byte because char8_t strings do not convert to
    // std::string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

CReason DescribeFileError(const std::error_code& error, const fs::path& path) {
    if (error == std::errc::no_such_file_or_directory) {
        // Opening a link whose target is gone reports the same error as a missing file.
        // read_symlink yields an empty path for anything but a link, and with ec it reports
        // failure without throwing.
        std::error_code ec;
        const fs::path linked = path.empty() ? fs::path() : fs::read_symlink(path, ec);
        if (!linked.empty())
            return CReason(texts::kFileDanglingLink, {PathText(linked)});
        return texts::kFileNoSuchFile;
    }
    if (error == std::errc::read_only_file_system)
        return texts::kFileReadOnlyFileSystem;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return texts::kFilePermissionDenied;
#ifdef EDQUOT
    // std::errc has no quota value, so the raw number is compared; the category check keeps an
    // equal number from another category from matching.
    if (error.value() == EDQUOT &&
        (error.category() == std::system_category() || error.category() == std::generic_category()))
        return texts::kFileQuotaExceeded;
#endif
    if (error == std::errc::no_space_on_device || error == std::errc::file_too_large)
        return texts::kFileNoSpaceLeft;
    if (error == std::errc::is_a_directory)
        return texts::kFileNotRegular;
    if (error == std::errc::not_enough_memory)
        return texts::kFileNotEnoughMemory;
    // EFileError codes end here too: their category maps none of them to std::errc, so TooLarge is
    // not taken for file_too_large above and brings its own text.
    return error.message();
}

CReason DescribeLoadError(EImageError why, const std::error_code& fileError, const fs::path& path) {
    if (why == EImageError::CannotOpen && fileError)
        return DescribeFileError(fileError, path);
    return DescribeImageError(why);
}

bool CWeaveDoc::LoadFile(const fs::path& path, EImageError* why, std::error_code* fileError,
                         std::vector<std::uint8_t>* image) {
    std::vector<std::uint8_t> bytes;
    if (std::error_code ec = ReadProgramBytes(path, bytes))
        return Refuse(why, EImageError::CannotOpen, fileError, ec);
    if (bytes.empty())
        return Refuse(why, EImageError::EmptyFile, fileError);
    if (fileError)
        fileError->clear();
    if (!ReadImage(bytes, why))
        return false;
    // Set only after ReadImage has accepted the bytes.
    SetPathName(path);
    if (image)
        *image = std::move(bytes);
    return true;
}

bool CWeaveDoc::SaveFile(const fs::path& path, SSaveResult* failure) const {
    std::vector<std::uint8_t> image;
    try {
        // The whole image is built in memory before the path is touched, so running out of memory
        // here leaves an existing file as it was.
        WriteImage(image);
    } catch (const std::bad_alloc&) {
        if (failure) {
            *failure = SSaveResult();
            failure->error = std::make_error_code(std::errc::not_enough_memory);
        }
        return false;
    }
    return ReplaceFileContents(path, image, failure);
}

bool LoadProgramFile(const fs::path& path, EProgramFormat format, CWeaveDoc& doc, CReason& reason,
                     std::vector<std::uint8_t>* image) {
    // Only this branch fills `image`; the other formats leave it untouched.
    if (GetProgramFormat(format).KeepsPath()) {
        EImageError why = EImageError::None;
        std::error_code fileError;
        if (doc.LoadFile(path, &why, &fileError, image))
            return true;
        reason = DescribeLoadError(why, fileError, path);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (const std::error_code ec = ReadFileBytes(path, kMaxTextFileBytes, bytes)) {
        reason = DescribeFileError(ec, path);
        return false;
    }
    if (bytes.empty()) {
        reason = texts::kImageEmptyFile;
        return false;
    }
    try {
        if (!GetProgramFormat(format).Read(bytes, doc, reason))
            return false;
    } catch (const std::bad_alloc&) {
        // Read may have stopped halfway through filling the document, so it is emptied.
        doc.Reset();
        reason = DescribeFileError(std::make_error_code(std::errc::not_enough_memory));
        return false;
    }
    // This branch sets no path, and the document counts as modified from the start.
    doc.SetModified(true);
    return true;
}

bool LoadProgramFile(const fs::path& path, CWeaveDoc& doc, CReason& reason) {
    return LoadProgramFile(path, ProgramFormatFromPath(path).value_or(EProgramFormat::Heb), doc,
                           reason);
}
