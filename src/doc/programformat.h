// File formats of weave programs behind one interface that reads, writes and describes them: the
// program image (.heb), JSON and WIF, chosen by the file's extension or by name.
#pragma once

#include "doc/reason.h"
#include "doc/weavedoc.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class EProgramFormat { Heb, Json, Wif };

class IProgramFormat {
public:
    virtual ~IProgramFormat() = default;

    // "heb", "json" or "wif": the name --format takes and the extension of the format's files.
    virtual std::string_view GetName() const = 0;
    // The open and save dialogs' filter, e.g. "织物信息文件(*.wif)".
    virtual std::string_view GetFilter() const = 0;
    // Whether a document opened from such a file keeps its path: only the program image does; a
    // design from another format opens untitled and modified, so that saving never overwrites
    // its source, and saving under such a name writes a copy.
    virtual bool KeepsPath() const = 0;
    // Replaces the document's loop bodies with the program in `bytes` (the document is reset
    // first). On failure the document is left reset and `reason` says why.
    virtual bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc,
                      CReason& reason) const = 0;
    // The program's loop bodies in this format; false with the reason when the format cannot hold
    // the program.
    virtual bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes,
                       CReason& reason) const = 0;
    // What Write keeps of the program only where this format's readers do not look; empty when
    // every reader gets the whole program.
    virtual CReason DescribeLosses(const CWeaveDoc&) const { return {}; }
};

const IProgramFormat& GetProgramFormat(EProgramFormat format);
// Every format in the order the file dialogs offer them: the program image first.
inline constexpr EProgramFormat kProgramFormats[] = {EProgramFormat::Heb, EProgramFormat::Wif,
                                                     EProgramFormat::Json};

// The format of that name (GetName), as --format names them.
std::optional<EProgramFormat> ProgramFormatFromName(std::string_view name);
// The format that a file's extension names, in any letter case; nullopt for other extensions.
std::optional<EProgramFormat> ProgramFormatFromPath(const std::filesystem::path& path);

// Program files in any format. A program image sets the document's path name, as
// CWeaveDoc::LoadFile does; another format leaves the document untitled and modified, so that
// saving it asks for a .heb name instead of overwriting the file it came from. `reason` does not
// name the file. `image`, where given, gets a program image's bytes (it stays empty for another
// format).
bool LoadProgramFile(const std::filesystem::path& path, EProgramFormat format, CWeaveDoc& doc,
                     CReason& reason, std::vector<std::uint8_t>* image = nullptr);
// The format from the path's extension, a program image for any other name.
bool LoadProgramFile(const std::filesystem::path& path, CWeaveDoc& doc, CReason& reason);

// Far above the text of the longest program a text format can hold.
inline constexpr std::uint64_t kMaxTextFileBytes = 128u << 20;
