// File formats of weave programs behind one reader/writer interface: the program image (.heb),
// JSON and WIF, chosen by the file's extension or by name.
#pragma once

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
    // Replaces the document's loop bodies with the program in `bytes` (the document is reset
    // first). On failure the document is left reset and `error` says why, in English.
    virtual bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc,
                      std::string& error) const = 0;
    // The program's loop bodies in this format; false with `error` when the format cannot hold
    // the program.
    virtual bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes,
                       std::string& error) const = 0;
    // What Write keeps of the program only where this format's readers do not look, in English;
    // empty when every reader gets the whole program.
    virtual std::string DescribeLosses(const CWeaveDoc&) const { return {}; }
};

const IProgramFormat& GetProgramFormat(EProgramFormat format);

// "heb", "json" or "wif", as --format names them.
std::optional<EProgramFormat> ProgramFormatFromName(std::string_view name);
// The format that a file's extension names, in any letter case; nullopt for other extensions.
std::optional<EProgramFormat> ProgramFormatFromPath(const std::filesystem::path& path);

// Program files in any format. A program image sets the document's path name, as
// CWeaveDoc::LoadFile does; another format leaves the document untitled and modified, so that
// saving it asks for a .heb name instead of overwriting the file it came from. `error` is the
// reason, without the file's name.
bool LoadProgramFile(const std::filesystem::path& path, EProgramFormat format, CWeaveDoc& doc,
                     std::string& error);
// The format from the path's extension, a program image for any other name.
bool LoadProgramFile(const std::filesystem::path& path, CWeaveDoc& doc, std::string& error);

// Far above the text of the longest program a text format can hold.
inline constexpr std::uint64_t kMaxTextFileBytes = 128u << 20;
