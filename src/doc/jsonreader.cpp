// The general JSON reader: the program is read from the JSON parser's events, without a tree of
// the whole document.
#include "doc/jsonreaders.h"

#include "doc/coretexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using texts::About;

// The checks and their order are those of a reader that looks at the parsed document: a syntax
// error anywhere wins over a wrong structure, a later key of the same name replaces an earlier one,
// and within a loop body the loop count is checked before the picks, within a pick the channels
// before the values. So a wrong structure is noted and the parse goes on to the end.
class CProgramReader {
public:
    using json_t = nlohmann::json;

    explicit CProgramReader(CWeaveDoc& doc) : m_doc(doc) {}

    // The reason once the parse has ended; empty when the program was read.
    std::string TakeError() {
        if (m_syntaxError)
            return texts::FillPlaceholders(texts::kJsonInvalid, {std::to_string(*m_syntaxError)});
        if (!m_haveBodies)
            return std::string(texts::kJsonNeedsLoopBodies);
        return std::move(m_bodiesError);
    }
    // Content after the value, which the parser takes for the end of the input.
    void RefuseAt(std::size_t byte) { m_syntaxError = byte; }

    // The parser's events.
    bool null() { return Scalar(EValue::Other); }
    bool boolean(bool) { return Scalar(EValue::Other); }
    bool number_integer(json_t::number_integer_t) { return Scalar(EValue::Other); }
    bool number_unsigned(json_t::number_unsigned_t value) {
        m_unsigned = value;
        return Scalar(EValue::Unsigned);
    }
    bool number_float(json_t::number_float_t, const json_t::string_t&) {
        return Scalar(EValue::Other);
    }
    bool string(json_t::string_t& value) {
        m_string = &value;
        return Scalar(EValue::String);
    }
    bool binary(json_t::binary_t&) { return Scalar(EValue::Other); }
    bool start_object(std::size_t) { return Open(EValue::Object); }
    bool start_array(std::size_t) { return Open(EValue::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json_t::string_t& name) {
        if (m_skipDepth == 0)
            m_pending = SlotOfKey(m_frames.back().role, name);
        return true;
    }
    // Every refusal of the parser, an overflowing number as well, is invalid JSON at its byte.
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception&) {
        m_syntaxError = byte;
        return false;
    }

private:
    enum class EValue { Object, Array, Unsigned, String, Other };
    // What a value means where it stands.
    enum class ERole {
        Top,
        LoopBodies,
        LoopBody,
        LoopCount,
        Picks,
        Pick,
        Channels,
        Values,
        Value,
        Ignored
    };
    struct Frame {
        ERole role;
        std::uint64_t index = 0; // of the next element, in an array
    };

    static ERole SlotOfKey(ERole object, std::string_view name) {
        switch (object) {
        case ERole::Top:
            return name == "loopBodies" ? ERole::LoopBodies : ERole::Ignored;
        case ERole::LoopBody:
            return name == "loopCount" ? ERole::LoopCount
                   : name == "picks"   ? ERole::Picks
                                       : ERole::Ignored;
        case ERole::Pick:
            return name == "channels" ? ERole::Channels
                   : name == "values" ? ERole::Values
                                      : ERole::Ignored;
        default:
            return ERole::Ignored;
        }
    }

    // The role of the value that begins now; an array counts its elements.
    ERole NextRole() {
        if (m_frames.empty())
            return ERole::Top;
        Frame& frame = m_frames.back();
        switch (frame.role) {
        case ERole::LoopBodies:
            return m_bodiesError.empty() ? ERole::LoopBody : ERole::Ignored;
        case ERole::Picks:
            return m_pickError.empty() ? ERole::Pick : ERole::Ignored;
        case ERole::Values:
            return ERole::Value;
        case ERole::Top:
        case ERole::LoopBody:
        case ERole::Pick:
            return m_pending;
        default:
            return ERole::Ignored;
        }
    }

    bool Scalar(EValue kind) {
        if (m_skipDepth > 0)
            return true;
        const ERole role = NextRole();
        Begin(role, kind);
        CountElement();
        return true;
    }

    bool Open(EValue kind) {
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        const ERole role = NextRole();
        if (!Begin(role, kind)) {
            m_skipDepth = 1;
            return true;
        }
        m_frames.push_back({role});
        return true;
    }

    bool Close() {
        if (m_skipDepth > 0) {
            if (--m_skipDepth == 0)
                CountElement();
            return true;
        }
        const ERole role = m_frames.back().role;
        End(role);
        m_frames.pop_back();
        CountElement();
        return true;
    }

    // A value that ended, read or skipped, is one element of the array around it.
    void CountElement() {
        if (!m_frames.empty() && IsArray(m_frames.back().role))
            ++m_frames.back().index;
    }

    static bool IsArray(ERole role) {
        return role == ERole::LoopBodies || role == ERole::Picks || role == ERole::Values;
    }

    // A value begins in `role`; true when it is a container whose contents are read.
    bool Begin(ERole role, EValue kind) {
        switch (role) {
        case ERole::Top:
            return kind == EValue::Object;
        case ERole::LoopBodies:
            m_doc.m_loopBodies.clear();
            m_bodiesError.clear();
            m_haveBodies = kind == EValue::Array;
            return m_haveBodies;
        case ERole::LoopBody:
            if (kind != EValue::Object) {
                m_bodiesError = About(BodyName(), texts::kJsonLoopBodyNotObject);
                return false;
            }
            m_doc.m_loopBodies.emplace_back();
            m_loopCountOk = false;
            m_havePicks = false;
            m_pickError.clear();
            return true;
        case ERole::LoopCount:
            m_loopCountOk = kind == EValue::Unsigned && m_unsigned <= 0xFFFFFFFFu;
            if (m_loopCountOk)
                m_loopCount = static_cast<std::uint32_t>(m_unsigned);
            return false;
        case ERole::Picks:
            m_doc.m_loopBodies.back().m_picks.clear();
            m_pickError.clear();
            m_havePicks = kind == EValue::Array;
            return m_havePicks;
        case ERole::Pick:
            if (kind != EValue::Object) {
                m_pickError = About(PickName(), texts::kJsonPickNotObject);
                return false;
            }
            m_doc.m_loopBodies.back().m_picks.emplace_back();
            m_channelsOk = false;
            m_valuesOk = false;
            return true;
        case ERole::Channels:
            m_channelsOk = kind == EValue::String && SetChannels(*m_string);
            return false;
        case ERole::Values:
            m_valuesOk = kind == EValue::Array;
            return m_valuesOk;
        case ERole::Value:
            SetValue(kind);
            return false;
        case ERole::Ignored:
            break;
        }
        return false;
    }

    void End(ERole role) {
        switch (role) {
        case ERole::LoopBody: {
            CLoopBody& body = m_doc.m_loopBodies.back();
            std::string_view why;
            if (!m_loopCountOk)
                why = texts::kJsonBadLoopCount;
            else if (!m_havePicks)
                why = texts::kJsonPicksNotArray;
            if (!why.empty())
                m_bodiesError = About(BodyName(), why);
            else if (!m_pickError.empty())
                m_bodiesError = m_pickError;
            body.m_nLoopCount = static_cast<std::int32_t>(m_loopCount);
            body.m_picks.shrink_to_fit();
            break;
        }
        case ERole::Pick:
            if (!m_channelsOk)
                m_pickError = About(PickName(), texts::kJsonBadChannels);
            else if (!m_valuesOk)
                m_pickError = About(PickName(), texts::kJsonBadValues);
            break;
        case ERole::Values:
            m_valuesOk = m_valuesOk && m_frames.back().index == 3;
            break;
        default:
            break;
        }
    }

    bool SetChannels(const std::string& bits) {
        if (bits.size() != CPickRow::kChannelCount ||
            bits.find_first_not_of("01") != std::string::npos)
            return false;
        CPickRow& pick = m_doc.m_loopBodies.back().m_picks.back();
        for (int c = 0; c < CPickRow::kChannelCount; ++c)
            pick.m_data[static_cast<std::size_t>(c)] = bits[static_cast<std::size_t>(c)] == '1';
        return true;
    }

    void SetValue(EValue kind) {
        const std::uint64_t index = m_frames.back().index;
        if (kind != EValue::Unsigned || m_unsigned > 255 || index >= 3) {
            m_valuesOk = false;
            return;
        }
        m_doc.m_loopBodies.back().m_picks.back().m_data[CPickRow::kRaising + index] =
            static_cast<std::int32_t>(m_unsigned);
    }

    // Loop bodies and picks are counted from 1 in messages, as the editor numbers them. The
    // frames below a pick are the top object, the loop bodies, a loop body and its picks.
    std::string BodyName() const {
        return texts::FillPlaceholders(texts::kJsonLoopBody,
                                       {std::to_string(m_frames[1].index + 1)});
    }
    std::string PickName() const {
        return texts::FillPlaceholders(texts::kJsonPick,
                                       {BodyName(), std::to_string(m_frames[3].index + 1)});
    }

    CWeaveDoc& m_doc;
    std::vector<Frame> m_frames;
    std::size_t m_skipDepth = 0; // inside a container whose contents do not matter
    ERole m_pending = ERole::Ignored;
    std::uint64_t m_unsigned = 0;
    const std::string* m_string = nullptr;

    std::optional<std::size_t> m_syntaxError;
    bool m_haveBodies = false;
    std::string m_bodiesError; // the first wrong loop body's reason
    bool m_loopCountOk = false;
    std::uint32_t m_loopCount = 0;
    bool m_havePicks = false;
    std::string m_pickError; // the current body's first wrong pick's reason
    bool m_channelsOk = false;
    bool m_valuesOk = false;
};

} // namespace

bool ReadAnyJson(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, std::string& error) {
    doc.Reset();
    // The parser ends the input at its first NUL byte; whatever follows is refused there.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    CProgramReader reader(doc);
    if (nlohmann::json::sax_parse(bytes.begin(), end, &reader) && end != bytes.end())
        reader.RefuseAt(static_cast<std::size_t>(end - bytes.begin()) + 1);
    std::string why = reader.TakeError();
    if (why.empty())
        return true;
    doc.Reset();
    error = std::move(why);
    return false;
}
