// Program files: a .heb file holds exactly the program image; JSON and WIF files are read and
// written through their formats.
#include "doc/coretexts.h"
#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "doc/widetext.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Far above the text of the longest program a text format can hold.
constexpr std::uintmax_t kMaxTextFileBytes = 128u << 20;

enum class ERead { Done, CannotOpen, TooLarge };

// Stops as soon as the file turns out longer than `limit`.
ERead ReadFileUpTo(const fs::path& path, std::vector<std::uint8_t>& bytes, std::uintmax_t limit) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return ERead::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ERead::CannotOpen;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > limit)
        return ERead::TooLarge;
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > limit)
            return ERead::TooLarge;
    }
    return in.bad() ? ERead::CannotOpen : ERead::Done;
}

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    return ReadFileUpTo(path, bytes, std::numeric_limits<std::uintmax_t>::max()) == ERead::Done;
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
    std::vector<std::uint8_t> image;
    WriteImage(image);
    return ReplaceFileContents(path, image);
}

bool LoadProgramFile(const std::wstring& path, EProgramFormat format, CWeaveDoc& doc,
                     std::string& error) {
    if (format == EProgramFormat::Heb) {
        EImageError why = EImageError::None;
        if (doc.LoadFile(path, &why))
            return true;
        error = DescribeImageError(why);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    switch (ReadFileUpTo(WidePath(path), bytes, kMaxTextFileBytes)) {
    case ERead::CannotOpen:
        error = texts::kCliCannotOpenFile;
        return false;
    case ERead::TooLarge:
        error = texts::FillPlaceholders(texts::kFileTooLarge, {std::to_string(kMaxTextFileBytes)});
        return false;
    case ERead::Done:
        break;
    }
    if (bytes.empty()) {
        error = texts::kCliImageEmptyFile;
        return false;
    }
    if (!GetProgramFormat(format).Read(bytes, doc, error))
        return false;
    doc.SetModified(true);
    return true;
}

bool LoadProgramFile(const std::wstring& path, CWeaveDoc& doc, std::string& error) {
    return LoadProgramFile(
        path, ProgramFormatFromPath(WidePath(path)).value_or(EProgramFormat::Heb), doc, error);
}
