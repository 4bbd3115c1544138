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
    out << (doc.GetLoopBodyCount() ? "\n  ]" : "]");
    // The threading that came with a WIF draft, each end's shafts.
    if (!doc.m_wifThreading.empty()) {
        json threading = json::array();
        for (const std::uint32_t end : doc.m_wifThreading) {
            json shafts = json::array();
            for (int k = 0; k < CPickRow::kKnifeCount; ++k)
                if (end >> k & 1)
                    shafts.push_back(k + 1);
            threading.push_back(shafts);
        }
        out << ",\n  \"threading\": " << threading.dump();
    }
    out << "\n}\n";
    return out.str();
}

// The "threading" member, if the program has one; false with `error` for one of another form.
// Only a program that has one is parsed a second time.
bool ReadThreading(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find("\"threading\"") == std::string_view::npos)
        return true;
    const json program = json::parse(text, nullptr, false);
    if (!program.is_object() || !program.contains("threading"))
        return true;
    const json& threading = program["threading"];
    const auto bad = [&error] {
        error = std::string(texts::kJsonBadThreading);
        return false;
    };
    if (!threading.is_array())
        return bad();
    std::vector<std::uint32_t> ends;
    for (const json& end : threading) {
        if (!end.is_array())
            return bad();
        std::uint32_t shafts = 0;
        for (const json& shaft : end) {
            if (!shaft.is_number_unsigned() || shaft.get<std::uint64_t>() < 1 ||
                shaft.get<std::uint64_t>() > CPickRow::kKnifeCount)
                return bad();
            shafts |= 1u << (shaft.get<int>() - 1);
        }
        ends.push_back(shafts);
    }
    doc.m_wifThreading = std::move(ends);
    return true;
}

class CJsonFormat final : public IProgramFormat {
public:
    std::string_view GetName() const override { return "json"; }
    std::string_view GetFilter() const override { return texts::kFormatFilterJson; }
    bool KeepsPath() const override { return false; }
    bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc,
              std::string& error) const override {
        if (!ReadWrittenJson(bytes, doc) && !ReadAnyJson(bytes, doc, error))
            return false;
        if (ReadThreading(bytes, doc, error))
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
