// Program-file commands of tessara-cli: info, validate, export and import.
#include "cli/commands.h"

#include "doc/coretexts.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s\n", message.c_str());
    return 1;
}

// "SUBJECT: TEXT", the form of every message about a file or a part of one.
std::string About(const std::string& subject, std::string_view text) {
    return subject + ": " + std::string(text);
}

// The file operands of a command and its "-o OUT" option.
struct Operands {
    std::vector<std::string> files;
    std::optional<std::string> output;
};

std::optional<Operands> ParseOperands(CliArgs args, bool takesOutput, std::string& error) {
    Operands parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (takesOutput && arg == "-o") {
            if (i + 1 == args.size()) {
                error = texts::kCliOutputNeedsFileName;
                return std::nullopt;
            }
            if (parsed.output) {
                error = texts::kCliOutputGivenTwice;
                return std::nullopt;
            }
            parsed.output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = texts::FillPlaceholders(texts::kCliUnknownOption, {arg});
            return std::nullopt;
        } else {
            parsed.files.push_back(arg);
        }
    }
    return parsed;
}

bool LoadProgram(const std::string& file, CWeaveDoc& doc, std::string& error) {
    EImageError why = EImageError::None;
    std::error_code fileError;
    if (doc.LoadFile(ArgumentPath(file), &why, &fileError))
        return true;
    error = About(file, DescribeLoadError(why, fileError));
    return false;
}

std::uint32_t ImageLoopCount(const CLoopBody& body) {
    return static_cast<std::uint32_t>(body.m_nLoopCount);
}

// A pick as the image stores it: channel k is on when the low byte of its cell is not 0.
json PickToJson(const CPickRow& pick) {
    std::string channels(CPickRow::kChannelCount, '0');
    for (int c = 0; c < CPickRow::kChannelCount; ++c)
        if ((pick.m_data[static_cast<std::size_t>(c)] & 0xFF) != 0)
            channels[static_cast<std::size_t>(c)] = '1';
    json values = json::array();
    for (int v = CPickRow::kRaising; v <= CPickRow::kLetOff; ++v)
        values.push_back(pick.m_data[static_cast<std::size_t>(v)] & 0xFF);
    return {{"channels", channels}, {"values", values}};
}

// One pick per line, so that programs compare well line by line.
std::string ProgramToJson(const CWeaveDoc& doc) {
    std::ostringstream out;
    out << "{\n  \"totalPicks\": " << doc.GetTotalPicks() << ",\n  \"loopBodies\": [";
    for (int b = 0; b < doc.GetLoopBodyCount(); ++b) {
        const CLoopBody& body = doc.GetLoopBody(b);
        out << (b ? ",\n" : "\n") << "    {\"loopCount\": " << ImageLoopCount(body)
            << ", \"picks\": [";
        for (int p = 0; p < body.GetPickCount(); ++p)
            out << (p ? ",\n" : "\n") << "      " << PickToJson(body.GetPick(p)).dump();
        out << (body.GetPickCount() ? "\n    ]}" : "]}");
    }
    out << (doc.GetLoopBodyCount() ? "\n  ]\n}\n" : "]\n}\n");
    return out.str();
}

bool IsIntegerIn(const json& value, std::uint64_t max) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= max;
}

bool PickFromJson(const json& in, CPickRow& pick, std::string& error) {
    if (!in.is_object()) {
        error = texts::kCliJsonPickNotObject;
        return false;
    }
    const auto channels = in.find("channels");
    if (channels == in.end() || !channels->is_string() ||
        channels->get_ref<const std::string&>().size() != CPickRow::kChannelCount ||
        channels->get_ref<const std::string&>().find_first_not_of("01") != std::string::npos) {
        error = texts::kCliJsonBadChannels;
        return false;
    }
    const auto values = in.find("values");
    if (values == in.end() || !values->is_array() || values->size() != 3 ||
        !std::all_of(values->begin(), values->end(),
                     [](const json& v) { return IsIntegerIn(v, 255); })) {
        error = texts::kCliJsonBadValues;
        return false;
    }
    const std::string& bits = channels->get_ref<const std::string&>();
    for (int c = 0; c < CPickRow::kChannelCount; ++c)
        pick.m_data[static_cast<std::size_t>(c)] = bits[static_cast<std::size_t>(c)] == '1';
    for (int v = 0; v < 3; ++v)
        pick.m_data[static_cast<std::size_t>(CPickRow::kRaising + v)] =
            (*values)[static_cast<std::size_t>(v)].get<std::int32_t>();
    return true;
}

// Loop bodies and picks are counted from 1 in messages, as the editor numbers them.
bool ProgramFromJson(const json& in, CWeaveDoc& doc, std::string& error) {
    const auto bodies = in.is_object() ? in.find("loopBodies") : in.end();
    if (!in.is_object() || bodies == in.end() || !bodies->is_array()) {
        error = texts::kCliJsonNeedsLoopBodies;
        return false;
    }
    for (std::size_t b = 0; b < bodies->size(); ++b) {
        const json& entry = (*bodies)[b];
        const std::string where =
            texts::FillPlaceholders(texts::kCliJsonLoopBody, {std::to_string(b + 1)});
        if (!entry.is_object()) {
            error = About(where, texts::kCliJsonLoopBodyNotObject);
            return false;
        }
        const auto loopCount = entry.find("loopCount");
        if (loopCount == entry.end() || !IsIntegerIn(*loopCount, 0xFFFFFFFFu)) {
            error = About(where, texts::kCliJsonBadLoopCount);
            return false;
        }
        const auto picks = entry.find("picks");
        if (picks == entry.end() || !picks->is_array()) {
            error = About(where, texts::kCliJsonPicksNotArray);
            return false;
        }
        CLoopBody body;
        body.m_nLoopCount = static_cast<std::int32_t>(loopCount->get<std::uint32_t>());
        body.SetPickCount(static_cast<int>(picks->size()));
        for (std::size_t p = 0; p < picks->size(); ++p) {
            if (!PickFromJson((*picks)[p], body.GetPick(static_cast<int>(p)), error)) {
                error = About(
                    texts::FillPlaceholders(texts::kCliJsonPick, {where, std::to_string(p + 1)}),
                    error);
                return false;
            }
        }
        doc.AppendLoopBody(body);
    }
    return true;
}

// JSON spends some 80 bytes on a pick that the image holds in 8.
constexpr std::uint64_t kMaxTextFileBytes = 64 * 1024 * 1024;

// FILE, or standard input for "-".
std::error_code ReadTextFile(const std::string& file, std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (file != "-") {
        if (std::error_code ec = ReadFileBytes(ArgumentPath(file), kMaxTextFileBytes, bytes))
            return ec;
    } else {
        char chunk[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
            if (bytes.size() + got > kMaxTextFileBytes)
                return EFileError::TooLarge;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        if (std::ferror(stdin))
            return std::make_error_code(std::errc::io_error);
    }
    text.assign(bytes.begin(), bytes.end());
    return {};
}

// One line of info: the label, then the value in the column after the longest label.
void PrintInfoLine(std::string_view label, const std::string& value) {
    std::printf("%-15s%s\n", std::string(label).c_str(), value.c_str());
}

// A failed write is reported with the system's reason.
int WriteFailed(const std::string& file, const SSaveFailure& failure) {
    return Fail(About(file, DescribeFileError(failure.error)));
}

} // namespace

int RunInfo(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, false, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliInfoTakesOneFile));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);

    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    std::uint64_t picks = 0;
    for (const CLoopBody& body : doc.m_loopBodies)
        picks += body.m_picks.size();
    PrintInfoLine(texts::kCliInfoFile, parsed->files[0]);
    PrintInfoLine(texts::kCliInfoLoopBodies, std::to_string(doc.GetLoopBodyCount()));
    PrintInfoLine(texts::kCliInfoPicks, std::to_string(picks));
    PrintInfoLine(texts::kCliInfoTotalPicks, std::to_string(doc.GetTotalPicks()));
    PrintInfoLine(texts::kCliInfoImageLength,
                  texts::FillPlaceholders(texts::kCliByteCount, {std::to_string(image.size())}));
    if (doc.GetLoopBodyCount() > 0) {
        std::printf("\n%9s  %9s  %10s\n", std::string(texts::kCliColumnLoopBody).c_str(),
                    std::string(texts::kCliColumnPicks).c_str(),
                    std::string(texts::kCliColumnLoopCount).c_str());
        for (int b = 0; b < doc.GetLoopBodyCount(); ++b)
            std::printf("%9d  %9d  %10lu\n", b + 1, doc.GetLoopBody(b).GetPickCount(),
                        static_cast<unsigned long>(ImageLoopCount(doc.GetLoopBody(b))));
    }
    return 0;
}

int RunValidate(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, false, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.empty())
        return UsageError(std::string(texts::kCliValidateTakesFiles));
    int status = 0;
    for (const std::string& file : parsed->files) {
        CWeaveDoc doc;
        EImageError why = EImageError::None;
        std::error_code fileError;
        if (!doc.LoadFile(ArgumentPath(file), &why, &fileError))
            status = 1;
        std::printf("%s: %s\n", file.c_str(), DescribeLoadError(why, fileError).c_str());
    }
    return status;
}

int RunExport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, true, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliExportTakesOneFile));
    CWeaveDoc doc;
    if (!LoadProgram(parsed->files[0], doc, error))
        return Fail(error);
    const std::string text = ProgramToJson(doc);
    if (!parsed->output || *parsed->output == "-") {
        std::fputs(text.c_str(), stdout); // a failed write is reported once the command ends
        return 0;
    }
    // Through a temporary file, so a failed write keeps the previous output file.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    SSaveFailure failure;
    if (!ReplaceFileContents(ArgumentPath(*parsed->output), std::span(bytes, text.size()),
                             &failure))
        return WriteFailed(*parsed->output, failure);
    return 0;
}

int RunImport(CliArgs args) {
    std::string error;
    const auto parsed = ParseOperands(args, true, error);
    if (!parsed)
        return UsageError(error);
    if (parsed->files.size() != 1)
        return UsageError(std::string(texts::kCliImportTakesOneFile));
    if (!parsed->output)
        return UsageError(std::string(texts::kCliImportNeedsOutput));
    const std::string& file = parsed->files[0];
    std::string text;
    if (const std::error_code ec = ReadTextFile(file, text))
        return Fail(About(file, DescribeFileError(ec)));

    json in;
    try {
        in = json::parse(text);
    } catch (const json::parse_error& e) {
        return Fail(
            About(file, texts::FillPlaceholders(texts::kCliJsonInvalid, {std::to_string(e.byte)})));
    }
    CWeaveDoc doc;
    if (!ProgramFromJson(in, doc, error))
        return Fail(About(file, error));
    SSaveFailure failure;
    if (!doc.SaveFile(ArgumentPath(*parsed->output), &failure))
        return WriteFailed(*parsed->output, failure);
    return 0;
}
