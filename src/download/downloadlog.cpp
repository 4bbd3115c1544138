/*
 * Turns the end of a chip operation into a line of JSON and reads such lines back. On the way out,
 * SetRecordResult fills the result, outcome and values of a record, and AppendDownloadRecord
 * formats it and hands it to AppendLine with the rotation limit. On the way in, ReadDownloadLog
 * splits the rotated log and then the current one into lines and parses each, and RecordResultText
 * words a result in the reader's language. Writer and reader share two tables, kFields for the
 * string fields and kOutcomes for the results that can be translated.
 */
#include "download/downloadlog.h"

#include "doc/coretexts.h"
#include "doc/datafolder.h"
#include "doc/safefile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "downloads.jsonl";
constexpr std::string_view kRotatedName = "downloads.1.jsonl";
// Records are small; a longer line is none.
constexpr std::uint64_t kMaxLogBytes = 64u << 20;

// The record's fields, in the order they are written.
struct SField {
    const char* key;
    std::string SDownloadRecord::*member;
};
// FormatRecord and ParseRecord both walk this table, so a field added here is written and also
// demanded: ParseRecord then rejects older lines that lack it. An optional field has to be handled
// outside the table, as outcome and values are.
constexpr SField kFields[] = {
    {"time", &SDownloadRecord::time},     {"operation", &SDownloadRecord::operation},
    {"result", &SDownloadRecord::result}, {"identity", &SDownloadRecord::identity},
    {"file", &SDownloadRecord::file},     {"chip", &SDownloadRecord::chip},
    {"bridge", &SDownloadRecord::bridge}, {"device", &SDownloadRecord::device},
    {"loom", &SDownloadRecord::loom},
};

// The results a reader sees in his language, by stable names that records keep.
struct SOutcome {
    std::string_view name;
    const texts::SCoreText* text;
};
// Texts are matched by address when a record is made and by name when it is shown. Renaming an
// entry leaves records already written under the old name with their Chinese result only.
constexpr SOutcome kOutcomes[] = {
    {"verified", &texts::kDownloadVerified},
    {"chip-holds-program", &texts::kDownloadVerifyMatch},
    {"write-failed", &texts::kDownloadWriteFailed},
    {"write-aborted", &texts::kDownloadWriteAborted},
    {"verify-read-failed", &texts::kDownloadVerifyReadFailed},
    {"verify-aborted", &texts::kDownloadVerifyAborted},
    {"verify-mismatch", &texts::kDownloadVerifyMismatch},
    {"too-long", &texts::kDownloadImageTooLong},
    {"bridge-busy", &texts::kDownloadBridgeBusy},
    {"not-started", &texts::kCliDownloadNotStarted},
    {"bytes-read", &texts::kCliBytesReadFromChip},
};

// Adds to records and skipped without clearing them, so that several files can be read in turn.
// Empty lines count as neither.
void ReadLines(const std::vector<std::uint8_t>& bytes, std::vector<SDownloadRecord>& records,
               std::size_t& skipped) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline is still tried; at then becomes size + 1, which ends the
        // loop.
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty()) {
            if (std::optional<SDownloadRecord> record = ParseRecord(line))
                records.push_back(std::move(*record));
            else
                ++skipped;
        }
        at = end + 1;
    }
}

} // namespace

fs::path DownloadLogPath() {
    const fs::path folder = UserDataFolder();
    return folder.empty() ? folder : folder / kFileName;
}

fs::path RotatedLogPath(const fs::path& log) {
    return log.parent_path() / kRotatedName;
}

std::string CurrentUtcTime() {
    using namespace std::chrono;
    // Whole seconds first, so that the time of day left after taking off the day has no fraction
    // to print.
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(now - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string LogPathText(const fs::path& path) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(path, ignored);
    // fs::absolute returns an empty path when it fails; the path as given is then better than
    // none.
    if (absolute.empty())
        absolute = path;
    const std::u8string text = absolute.u8string();
    return {text.begin(), text.end()};
}

void SetRecordResult(SDownloadRecord& record, const CReason& result) {
    record.result = result.Text(ELanguage::kChinese);
    // A record used before must not keep an outcome that belongs to its earlier result.
    record.outcome.clear();
    record.values.clear();
    for (const SOutcome& outcome : kOutcomes)
        if (outcome.text == result.GetText()) {
            record.outcome = outcome.name;
            for (const CReason& value : result.GetArguments())
                record.values.push_back(value.Text(ELanguage::kChinese));
            break;
        }
}

std::string RecordResultText(const SDownloadRecord& record, ELanguage language) {
    // An empty outcome, or a name this table does not have, matches no entry and falls through to
    // the stored result.
    for (const SOutcome& outcome : kOutcomes)
        if (outcome.name == record.outcome)
            return CReason(*outcome.text,
                           std::vector<CReason>(record.values.begin(), record.values.end()))
                .Text(language);
    return record.result;
}

std::string FormatRecord(const SDownloadRecord& record) {
    nlohmann::ordered_json json;
    for (const SField& field : kFields) {
        json[field.key] = record.*field.member;
        // The one boolean cannot sit in a table of string members, so it is slipped in right after
        // operation; ordered_json keeps the order of insertion.
        if (field.member == &SDownloadRecord::operation)
            json["ok"] = record.ok;
    }
    if (!record.outcome.empty()) {
        json["outcome"] = record.outcome;
        json["values"] = record.values;
    }
    // Indent -1 keeps the object on one line, and JSON escapes a newline inside a string, so a
    // record never spans two lines. The replace handler puts U+FFFD for invalid UTF-8, where the
    // default would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<SDownloadRecord> ParseRecord(std::string_view line) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the next test. That test also has to precede json["ok"], since a const object must hold the
    // key it is indexed with.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("ok") || !json["ok"].is_boolean())
        return std::nullopt;
    SDownloadRecord record;
    record.ok = json["ok"].get<bool>();
    for (const SField& field : kFields) {
        const auto value = json.find(field.key);
        if (value == json.end() || !value->is_string())
            return std::nullopt;
        record.*field.member = value->get<std::string>();
    }
    // Records before outcomes were kept have none; a damaged outcome leaves the result as written.
    const auto outcome = json.find("outcome");
    // Both are taken or neither: an outcome without its values could not fill in its text.
    const auto values = json.find("values");
    if (outcome != json.end() && outcome->is_string() && values != json.end() &&
        values->is_array() &&
        std::all_of(values->begin(), values->end(), [](const auto& v) { return v.is_string(); })) {
        record.outcome = outcome->get<std::string>();
        record.values = values->get<std::vector<std::string>>();
    }
    return record;
}

std::error_code AppendDownloadRecord(const SDownloadRecord& record, const fs::path& log) {
    const fs::path path = log.empty() ? DownloadLogPath() : log;
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return ec;
    return AppendLine(path, FormatRecord(record), kDownloadLogRotateAt, RotatedLogPath(path));
}

std::error_code ReadDownloadLog(const fs::path& log, std::vector<SDownloadRecord>& records,
                                std::size_t& skipped) {
    records.clear();
    skipped = 0;
    // The rotated file holds the older records, so reading it first keeps them in order of time.
    // Any error but a missing file ends the reading, and records keeps what was read before it.
    for (const fs::path& file : {RotatedLogPath(log), log}) {
        std::vector<std::uint8_t> bytes;
        const std::error_code ec = ReadFileBytes(file, kMaxLogBytes, bytes);
        if (ec == std::errc::no_such_file_or_directory)
            continue;
        if (ec)
            return ec;
        ReadLines(bytes, records, skipped);
    }
    return {};
}
