// The JSON form of a program: loop bodies with their loop counts, one pick per line.
#include "doc/formats.h"

#include "doc/coretexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using nlohmann::json;

using texts::About;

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
        out << (b ? ",\n" : "\n")
            << "    {\"loopCount\": " << static_cast<std::uint32_t>(body.m_nLoopCount)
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

class CJsonFormat final : public IProgramFormat {
public:
    std::string_view GetName() const override { return "json"; }
    std::string_view GetFilter() const override { return texts::kFormatFilterJson; }
    bool KeepsPath() const override { return false; }
    bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc,
              std::string& error) const override {
        doc.Reset();
        json in;
        try {
            in = json::parse(bytes.begin(), bytes.end());
        } catch (const json::parse_error& e) {
            error = texts::FillPlaceholders(texts::kCliJsonInvalid, {std::to_string(e.byte)});
            return false;
        }
        if (ProgramFromJson(in, doc, error))
            return true;
        doc.Reset();
        return false;
    }
    bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes,
               std::string&) const override {
        const std::string text = ProgramToJson(doc);
        bytes.assign(text.begin(), text.end());
        return true;
    }
};

} // namespace

const IProgramFormat& JsonFormat() {
    static const CJsonFormat format;
    return format;
}
