// The download log: one JSON line for every download, verify and read of a chip, from the editor
// and from tessara-cli, in the user's data folder.
#pragma once

#include "doc/reason.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct SDownloadRecord {
    std::string time;      // UTC, ISO 8601: 2026-12-21T18:04:05Z
    std::string operation; // kLogDownload, kLogVerify or kLogRead
    bool ok = false;
    // The text the operation ended with, in Chinese whatever the language of the run that wrote
    // it, so that the log reads the same for every run.
    std::string result;
    std::string outcome;             // which outcome of the log the result is; empty for another
    std::vector<std::string> values; // the outcome's values, e.g. the bytes read and the chip
    std::string identity;            // FormatIdentity of the program; empty when there was none
    std::string file;                // the program's file, as UTF-8 (LogPathText)
    std::string chip;                // the chip type's name
    std::string bridge;              // the back-end as chosen, e.g. TESSARA_BRIDGE's value
    std::string device;              // the open device, as the bridge names it
    std::string loom;                // the loom's label; may be empty

    bool operator==(const SDownloadRecord&) const = default;
};

inline constexpr std::string_view kLogDownload = "download";
inline constexpr std::string_view kLogVerify = "verify";
inline constexpr std::string_view kLogRead = "read";

// Past this the log is renamed to its rotated name (replacing the one before) and begun anew.
inline constexpr std::uint64_t kDownloadLogRotateAt = 1u << 20;

// downloads.jsonl in the user's data folder (UserDataFolder); empty when there is none.
std::filesystem::path DownloadLogPath();
// downloads.1.jsonl beside the log.
std::filesystem::path RotatedLogPath(const std::filesystem::path& log);

// Now, as a record's time.
std::string CurrentUtcTime();
// A path as a record holds it: absolute, UTF-8 (bytes that are no UTF-8 become U+FFFD).
std::string LogPathText(const std::filesystem::path& path);

// The record as one JSON line, its newline included.
std::string FormatRecord(const SDownloadRecord& record);
// nullopt for a line that is no whole record (one cut short by a crash).
std::optional<SDownloadRecord> ParseRecord(std::string_view line);

// The result of the reason the operation ended with, and its outcome where the log knows it.
void SetRecordResult(SDownloadRecord& record, const CReason& result);
// The record's result in `language`: a known outcome in that language, any other as written.
std::string RecordResultText(const SDownloadRecord& record, ELanguage language);

// Appends the record to the log (DownloadLogPath() when `log` is empty), making its folder;
// rotates first once the log holds kDownloadLogRotateAt bytes.
std::error_code AppendDownloadRecord(const SDownloadRecord& record,
                                     const std::filesystem::path& log = {});

// The records of the rotated log and then of the log, oldest first; `skipped` counts the lines
// that are no whole record. A log that does not exist yet holds none.
std::error_code ReadDownloadLog(const std::filesystem::path& log,
                                std::vector<SDownloadRecord>& records, std::size_t& skipped);
