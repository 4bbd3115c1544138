// The JSON form of a program: loop bodies with their loop counts, one pick per line.
#include "doc/coretexts.h"
#include "doc/formats.h"
#include "doc/jsonreaders.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using nlohmann::json;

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

class CJsonFormat final : public IProgramFormat {
public:
    std::string_view GetName() const override { return "json"; }
    std::string_view GetFilter() const override { return texts::kFormatFilterJson; }
    bool KeepsPath() const override { return false; }
    bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, CReason& reason) const override {
        return ReadWrittenJson(bytes, doc) || ReadAnyJson(bytes, doc, reason);
    }
    bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes, CReason&) const override {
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
