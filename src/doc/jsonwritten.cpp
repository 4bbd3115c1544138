// The JSON that the format writes, read by a scan of its known structure: several times faster
// than the general reader. Whatever the scan does not know (another key, a key given twice, an
// escape, a number that is not a plain integer in range, a byte order mark, any fault) it leaves
// to the general reader, which accepts the same programs and gives the reasons.
#include "doc/jsonreaders.h"

#include <limits>
#include <string_view>

namespace {

constexpr std::uint64_t kMaxLoopCount = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxValue = 255;
// Up to 19 digits, no unsigned 64-bit number overflows; a longer one is left to the parser.
constexpr int kMaxDigits = 19;

class CWrittenJsonScan {
public:
    explicit CWrittenJsonScan(std::span<const std::uint8_t> bytes)
        : m_at(reinterpret_cast<const char*>(bytes.data())), m_end(m_at + bytes.size()) {}

    bool Program(CWeaveDoc& doc) {
        bool bodies = false;
        bool total = false;
        const bool read = Members([&](std::string_view key) {
            if (key == "loopBodies" && !bodies)
                return bodies = LoopBodies(doc);
            std::uint64_t ignored;
            if (key == "totalPicks" && !total)
                return total = Unsigned(std::numeric_limits<std::uint64_t>::max(), ignored);
            return false;
        });
        SkipBlanks();
        return read && bodies && m_at == m_end;
    }

private:
    void SkipBlanks() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool Take(char c) {
        SkipBlanks();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // An object whose every member `member` reads, given its key; the key holds no escape.
    template <typename Member> bool Members(Member member) {
        if (!Take('{'))
            return false;
        if (Take('}'))
            return true;
        do {
            if (!Take('"'))
                return false;
            const char* key = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\')
                ++m_at;
            if (m_at == m_end || *m_at != '"')
                return false;
            const std::string_view name(key, static_cast<std::size_t>(m_at - key));
            ++m_at;
            if (!Take(':') || !member(name))
                return false;
        } while (Take(','));
        return Take('}');
    }

    // An array whose every element `element` reads.
    template <typename Element> bool Elements(Element element) {
        if (!Take('['))
            return false;
        if (Take(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (Take(','));
        return Take(']');
    }

    // A plain integer: no sign, fraction or exponent, no leading zero.
    bool Unsigned(std::uint64_t max, std::uint64_t& value) {
        SkipBlanks();
        const char* first = m_at;
        value = 0;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9' && m_at - first < kMaxDigits)
            value = value * 10 + static_cast<std::uint64_t>(*m_at++ - '0');
        const std::ptrdiff_t digits = m_at - first;
        if (digits == 0 || (digits > 1 && *first == '0') || value > max)
            return false;
        return m_at == m_end ||
               !(*m_at == '.' || *m_at == 'e' || *m_at == 'E' || (*m_at >= '0' && *m_at <= '9'));
    }

    bool LoopBodies(CWeaveDoc& doc) {
        return Elements([&] {
            CLoopBody& body = doc.m_loopBodies.emplace_back();
            bool count = false;
            bool picks = false;
            const bool read = Members([&](std::string_view key) {
                std::uint64_t loopCount;
                if (key == "loopCount" && !count) {
                    if (!Unsigned(kMaxLoopCount, loopCount))
                        return false;
                    body.m_nLoopCount = static_cast<std::int32_t>(loopCount);
                    return count = true;
                }
                if (key == "picks" && !picks)
                    return picks = Elements([&] { return Pick(body.m_picks.emplace_back()); });
                return false;
            });
            body.m_picks.shrink_to_fit();
            return read && count && picks;
        });
    }

    bool Pick(CPickRow& pick) {
        bool channels = false;
        bool values = false;
        return Members([&](std::string_view key) {
                   if (key == "channels" && !channels)
                       return channels = Channels(pick);
                   if (key == "values" && !values)
                       return values = Values(pick);
                   return false;
               }) &&
               channels && values;
    }

    bool Channels(CPickRow& pick) {
        if (!Take('"') || m_end - m_at < CPickRow::kChannelCount + 1 ||
            m_at[CPickRow::kChannelCount] != '"')
            return false;
        for (int c = 0; c < CPickRow::kChannelCount; ++c) {
            const char bit = m_at[c];
            if (bit != '0' && bit != '1')
                return false;
            pick.m_data[static_cast<std::size_t>(c)] = bit - '0';
        }
        m_at += CPickRow::kChannelCount + 1;
        return true;
    }

    bool Values(CPickRow& pick) {
        int v = CPickRow::kRaising;
        return Elements([&] {
                   std::uint64_t value;
                   if (v > CPickRow::kLetOff || !Unsigned(kMaxValue, value))
                       return false;
                   pick.m_data[static_cast<std::size_t>(v++)] = static_cast<std::int32_t>(value);
                   return true;
               }) &&
               v == CPickRow::kLetOff + 1;
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

bool ReadWrittenJson(std::span<const std::uint8_t> bytes, CWeaveDoc& doc) {
    doc.Reset();
    if (CWrittenJsonScan(bytes).Program(doc))
        return true;
    doc.Reset();
    return false;
}
