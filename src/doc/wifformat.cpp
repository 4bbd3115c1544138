// WIF 1.1, the Weaving Information File that weaving design programs exchange: an INI-style text
// whose liftplan (or treadling through a tie-up) gives the shafts each pick lifts. Shaft k is
// knife k; weft colours become weft selector channels; Tessara's own private section carries the
// program itself, so that a program comes back byte for byte when no other program changed it.
#include "doc/formats.h"
#include "doc/wifthreading.h"

#include "doc/coretexts.h"
#include "doc/writtenoutpicks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kKnives = CPickRow::kKnifeCount;
constexpr std::uint32_t kKnifeMask = (1u << kKnives) - 1;
constexpr int kFirstSelectorCell = CPickRow::kFirstSelectorCell; // channel 33
constexpr int kSelectors = CPickRow::kChannelCount - kFirstSelectorCell;
constexpr std::uint64_t kMaxPicks = CLoopBody::kMaxPickCount;
constexpr std::uint64_t kMaxWrittenOutPicks = 1000000;
// Shaft numbers are kept exactly up to here; any draft beyond it is refused anyway.
constexpr std::uint64_t kMaxShaftNumber = 255;
// Larger numbers are all alike: far above every limit, and never overflowing.
constexpr std::uint64_t kHugeNumber = 1'000'000'000'000'000'000;
constexpr std::size_t kPrivateBytesPerLine = 32;
// A liftplan and weft colours of the longest draft, and the private section of its program.
constexpr std::size_t kMaxEntries = 3 * kMaxWrittenOutPicks;

// The sections the reader uses; every other section is skipped unread.
enum ESection {
    kWeaving,
    kWeft,
    kLiftplan,
    kTreadling,
    kTieup,
    kWeftColors,
    kPrivate,
    kWarp,
    kThreading,
    kUsed
};
constexpr std::array<std::string_view, kUsed> kSectionNames = {"WEAVING",
                                                               "WEFT",
                                                               "LIFTPLAN",
                                                               "TREADLING",
                                                               "TIEUP",
                                                               "WEFT COLORS",
                                                               "PRIVATE TESSARA PROGRAM",
                                                               "WARP",
                                                               "THREADING"};

struct Entry {
    std::string_view key; // as written, without the surrounding blanks
    std::string_view value;
    std::size_t line;
};

struct Draft {
    std::array<std::vector<Entry>, kUsed> sections;
    std::array<bool, kUsed> present{};
    std::size_t entries = 0;
    bool threading = false; // [WARP] and [THREADING] are read only for the threading
};

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
               return upper(x) == upper(y);
           });
}

// The data of a value that holds numbers or a flag: a ';' after them starts a comment. Other
// values keep their ';' as text.
std::string_view DataOf(std::string_view value) {
    return Trim(value.substr(0, value.find(';')));
}

// Digits only; numbers too large for any limit here become kHugeNumber.
std::optional<std::uint64_t> ParseNumber(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = std::min(kHugeNumber, n * 10 + static_cast<std::uint64_t>(c - '0'));
    }
    return n;
}

std::optional<bool> ParseBoolean(std::string_view s) {
    for (std::string_view yes : {"true", "yes", "on", "1"})
        if (EqualsNoCase(s, yes))
            return true;
    for (std::string_view no : {"false", "no", "off", "0"})
        if (EqualsNoCase(s, no))
            return false;
    return std::nullopt;
}

// The comma-separated fields of a value's data, blanks around each removed, empty fields dropped.
template <typename Visit> bool ForEachField(std::string_view value, Visit visit) {
    value = DataOf(value);
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view field = Trim(value.substr(0, comma));
        if (!field.empty() && !visit(field))
            return false;
        if (comma == std::string_view::npos)
            return true;
        value.remove_prefix(comma + 1);
    }
}

class CReadError {
public:
    CReason& reason;

    bool At(const Entry& e, ESection section, CReason why) const {
        reason = CReason(texts::kWifAt,
                         {std::to_string(e.line), kSectionNames[section], e.key, std::move(why)});
        return false;
    }
    bool AtSection(std::size_t line, std::string_view section, CReason why) const {
        reason = CReason(texts::kWifAtSection, {std::to_string(line), section, std::move(why)});
        return false;
    }
    bool Plain(CReason why) const {
        reason = std::move(why);
        return false;
    }
};

CReason Fill(const texts::SCoreText& text, std::string_view value) {
    return CReason(text, {value});
}

// The next line of `text`, which it leaves after the line's end: CR LF, LF or CR, as files from
// Windows, Unix and the old Mac OS end their lines.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
        text[next] == '\n')
        ++next;
    text.remove_prefix(next);
    return line;
}

bool SplitSections(std::string_view text, Draft& draft, const CReadError& error) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    int current = -1; // a used section, or -1 while in a skipped one
    std::string_view currentName;
    for (std::size_t line = 1; !text.empty(); ++line) {
        const std::string_view content = Trim(TakeLine(text));
        if (content.empty() || content.front() == ';') // a comment line
            continue;
        // A section's name holds no ';': one after the name starts a comment.
        if (const std::string_view header = DataOf(content);
            header.front() == '[' && header.back() == ']') {
            currentName = Trim(header.substr(1, header.size() - 2));
            current = -1;
            for (int s = 0; s < kUsed; ++s)
                if (EqualsNoCase(currentName, kSectionNames[static_cast<std::size_t>(s)]))
                    current = s;
            if (current >= 0)
                draft.present[static_cast<std::size_t>(current)] = true;
            // A program reads no warp, but notes that the draft has one.
            if (current >= kWarp && !draft.threading)
                current = -1;
            continue;
        }
        if (current < 0)
            continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return error.AtSection(line, kSectionNames[static_cast<std::size_t>(current)],
                                   texts::kWifExpectedKeyValue);
        if (++draft.entries > kMaxEntries)
            return error.AtSection(line, kSectionNames[static_cast<std::size_t>(current)],
                                   texts::kWifTooManyEntries);
        draft.sections[static_cast<std::size_t>(current)].push_back(
            {Trim(content.substr(0, equals)), Trim(content.substr(equals + 1)), line});
    }
    return true;
}

// The last entry of a named key, as INI files let a later line win.
const Entry* Find(const Draft& draft, ESection section, std::string_view key) {
    const Entry* found = nullptr;
    for (const Entry& e : draft.sections[section])
        if (EqualsNoCase(e.key, key))
            found = &e;
    return found;
}

// The shafts a pick or a treadle names: exactly up to kMaxShaftNumber, and the largest number.
struct ShaftSet {
    std::array<std::uint64_t, (kMaxShaftNumber + 64) / 64> words{};
    std::uint64_t highest = 0;

    void Add(std::uint64_t shaft) {
        if (shaft <= kMaxShaftNumber)
            words[shaft / 64] |= std::uint64_t{1} << (shaft % 64);
        highest = std::max(highest, shaft);
    }
    void Add(const ShaftSet& other) {
        for (std::size_t w = 0; w < words.size(); ++w)
            words[w] |= other.words[w];
        highest = std::max(highest, other.highest);
    }
    bool Has(std::uint64_t shaft) const {
        return shaft <= kMaxShaftNumber && (words[shaft / 64] >> (shaft % 64) & 1) != 0;
    }
    std::uint32_t Knives() const { return static_cast<std::uint32_t>(words[0] >> 1) & kKnifeMask; }
};

struct Weaving {
    std::optional<std::uint64_t> shafts;
    std::optional<std::uint64_t> treadles;
    bool rising = true;
};

bool ReadWeaving(const Draft& draft, Weaving& weaving, const CReadError& error) {
    if (const Entry* e = Find(draft, kWeaving, "Shafts")) {
        weaving.shafts = ParseNumber(DataOf(e->value));
        if (!weaving.shafts || *weaving.shafts == 0)
            return error.At(*e, kWeaving, Fill(texts::kWifNotPositiveInteger, DataOf(e->value)));
    }
    if (const Entry* e = Find(draft, kWeaving, "Treadles")) {
        weaving.treadles = ParseNumber(DataOf(e->value));
        if (!weaving.treadles)
            return error.At(*e, kWeaving, Fill(texts::kWifNotTreadleCount, DataOf(e->value)));
    }
    if (const Entry* e = Find(draft, kWeaving, "Rising Shed")) {
        const auto rising = ParseBoolean(DataOf(e->value));
        if (!rising)
            return error.At(*e, kWeaving, Fill(texts::kWifNotBoolean, DataOf(e->value)));
        weaving.rising = *rising;
    }
    return true;
}

bool ReadShafts(const Entry& e, ESection section, const Weaving& weaving, ShaftSet& set,
                const CReadError& error) {
    CReason reason;
    const bool ok = ForEachField(e.value, [&](std::string_view field) {
        const auto shaft = ParseNumber(field);
        if (!shaft)
            reason = Fill(texts::kWifNotShaft, field);
        else if (weaving.shafts && *shaft > *weaving.shafts)
            reason = CReason(texts::kWifShaftAboveShafts, {field, std::to_string(*weaving.shafts)});
        else if (*shaft != 0)
            set.Add(*shaft);
        return reason.IsEmpty();
    });
    return ok || error.At(e, section, std::move(reason));
}

std::optional<std::uint64_t> PickNumber(const Entry& e, ESection section, const CReadError& error) {
    const auto pick = ParseNumber(e.key);
    if (!pick || *pick == 0) {
        error.At(e, section, Fill(texts::kWifNotPositiveInteger, e.key));
        return std::nullopt;
    }
    return pick;
}

// The lifts of every pick as knife masks, and the highest shaft that any pick lifts.
struct Lifts {
    std::vector<std::uint32_t> knives;
    std::uint64_t highestShaft = 0;
};

// The number of picks and the entry that gives it: [WEFT] Threads, else the highest pick number.
struct PickCount {
    std::uint64_t picks = 0;
    const Entry* at = nullptr;
    ESection section = kWeft;
};

bool ReadPickCount(const Draft& draft, ESection source, PickCount& count, const CReadError& error) {
    count = {0, Find(draft, kWeft, "Threads"), kWeft};
    if (count.at) {
        const auto threads = ParseNumber(DataOf(count.at->value));
        if (!threads)
            return error.At(*count.at, kWeft, Fill(texts::kWifNotCount, DataOf(count.at->value)));
        count.picks = *threads;
    } else {
        for (const Entry& e : draft.sections[source]) {
            const auto pick = PickNumber(e, source, error);
            if (!pick)
                return false;
            if (*pick > count.picks)
                count = {*pick, &e, source};
        }
    }
    // Kept to what a WIF of Tessara's holds, so that no file makes the reader allocate more.
    if (count.picks > kMaxWrittenOutPicks)
        return error.At(*count.at, count.section,
                        Fill(texts::kWifMorePicksThanAWifHolds, std::to_string(count.picks)));
    return true;
}

// Each line of a section that gives a numbered thing's shafts ("3=1,4": treadle or end 3), as
// take(3, shafts).
template <typename Take>
bool ReadNumberedShafts(const Draft& draft, ESection section, const Weaving& weaving,
                        const CReadError& error, Take take) {
    for (const Entry& e : draft.sections[section]) {
        const auto number = PickNumber(e, section, error);
        if (!number)
            return false;
        ShaftSet set;
        if (!ReadShafts(e, section, weaving, set, error))
            return false;
        take(*number, set);
    }
    return true;
}

// The tie-up of a treadled draft: the shafts that each treadle lifts.
bool ReadTieup(const Draft& draft, const Weaving& weaving, std::map<std::uint64_t, ShaftSet>& tieup,
               const CReadError& error) {
    return ReadNumberedShafts(
        draft, kTieup, weaving, error,
        [&](std::uint64_t treadle, const ShaftSet& set) { tieup[treadle] = set; });
}

// The shafts that a pick's treadles lift through the tie-up.
bool ReadTreadles(const Entry& e, const Weaving& weaving,
                  const std::map<std::uint64_t, ShaftSet>& tieup, ShaftSet& set,
                  const CReadError& error) {
    CReason reason;
    const bool ok = ForEachField(e.value, [&](std::string_view field) {
        const auto treadle = ParseNumber(field);
        if (!treadle) {
            reason = Fill(texts::kWifNotTreadle, field);
        } else if (weaving.treadles && *treadle > *weaving.treadles) {
            reason = CReason(texts::kWifTreadleAboveTreadles,
                             {field, std::to_string(*weaving.treadles)});
        } else if (const auto tie = tieup.find(*treadle); tie != tieup.end()) {
            set.Add(tie->second); // a treadle without a tie-up lifts no shaft
        }
        return reason.IsEmpty();
    });
    return ok || error.At(e, kTreadling, std::move(reason));
}

// The shafts that the liftplan or the treadling names for each pick up to the pick count.
struct SListedShafts {
    std::vector<ShaftSet> ofPick;
    std::vector<bool> given; // whether the pick has a line
    std::uint64_t highest = 0;
};

bool ReadListedShafts(const Draft& draft, const Weaving& weaving, ESection source,
                      std::uint64_t picks, SListedShafts& listed, const CReadError& error) {
    std::map<std::uint64_t, ShaftSet> tieup;
    if (source == kTreadling && !ReadTieup(draft, weaving, tieup, error))
        return false;
    listed.ofPick.resize(static_cast<std::size_t>(picks));
    listed.given.resize(static_cast<std::size_t>(picks));
    for (const Entry& e : draft.sections[source]) {
        const auto pick = PickNumber(e, source, error);
        if (!pick)
            return false;
        if (*pick > picks)
            continue; // beyond [WEFT] Threads
        ShaftSet set;
        if (source == kLiftplan ? !ReadShafts(e, source, weaving, set, error)
                                : !ReadTreadles(e, weaving, tieup, set, error))
            return false;
        listed.highest = std::max(listed.highest, set.highest);
        listed.ofPick[static_cast<std::size_t>(*pick - 1)] = set;
        listed.given[static_cast<std::size_t>(*pick - 1)] = true;
    }
    return true;
}

// The knives of each pick: the shafts listed in a rising shed, the others in a sinking one.
void LiftsOfListed(const SListedShafts& listed, const Weaving& weaving, Lifts& lifts) {
    lifts.knives.resize(listed.ofPick.size());
    const std::uint64_t shafts = weaving.shafts.value_or(listed.highest);
    const std::uint32_t allKnives =
        shafts >= kKnives ? kKnifeMask : (1u << static_cast<unsigned>(shafts)) - 1;
    for (std::size_t p = 0; p < listed.ofPick.size(); ++p) {
        const ShaftSet& set = listed.ofPick[p];
        if (weaving.rising) {
            lifts.knives[p] = set.Knives();
            lifts.highestShaft = std::max(lifts.highestShaft, set.highest);
            continue;
        }
        // A sinking shed lists the shafts that go down; the others among 1..Shafts rise.
        lifts.knives[p] = allKnives & ~set.Knives();
        std::uint64_t highest = shafts;
        if (listed.given[p])
            while (highest > 0 && set.Has(highest))
                --highest;
        lifts.highestShaft = std::max(lifts.highestShaft, highest);
    }
}

bool ReadLifts(const Draft& draft, const Weaving& weaving, std::uint64_t picks, Lifts& lifts,
               const CReadError& error) {
    const ESection source = draft.present[kLiftplan] ? kLiftplan : kTreadling;
    SListedShafts listed;
    if (!ReadListedShafts(draft, weaving, source, picks, listed, error))
        return false;
    LiftsOfListed(listed, weaving, lifts);
    return true;
}

constexpr std::uint64_t kNoColour = std::numeric_limits<std::uint64_t>::max();
constexpr int kNoSelector = -1;

// The selector (0 for channel 33 ... 7 for channel 40) that each pick's weft colour drives. Two to
// eight colours numbered within 1-8 keep their number, colour k driving channel 32 + k, which is
// how a program's selectors are written; other numbers go by first use. One colour, or a pick
// without one, selects no weft. False when the picks use more colours than there are selectors.
bool SelectorsOfColours(const std::vector<std::uint64_t>& colours, std::vector<int>& selectors,
                        std::size_t& distinct) {
    std::unordered_map<std::uint64_t, int> order; // colour -> rank of its first pick
    bool numbered = true;
    for (std::uint64_t colour : colours) {
        if (colour == kNoColour)
            continue;
        order.try_emplace(colour, static_cast<int>(order.size()));
        numbered = numbered && colour >= 1 && colour <= kSelectors;
    }
    distinct = order.size();
    if (distinct > kSelectors)
        return false;
    selectors.assign(colours.size(), kNoSelector);
    if (distinct < 2)
        return true;
    for (std::size_t p = 0; p < colours.size(); ++p)
        if (colours[p] != kNoColour)
            selectors[p] = numbered ? static_cast<int>(colours[p] - 1) : order[colours[p]];
    return true;
}

// One loop body, loop count 1: the knives of every pick and its weft colour's selector channel.
bool BuildProgram(const Draft& draft, const Lifts& lifts, CWeaveDoc& doc, const CReadError& error) {
    std::vector<std::uint64_t> colours(lifts.knives.size(), kNoColour);
    // The colour's number, before the r,g,b that some programs give after it.
    const auto colourOf = [](const Entry& e) {
        const std::string_view data = DataOf(e.value);
        return Trim(data.substr(0, data.find(',')));
    };
    if (const Entry* e = Find(draft, kWeft, "Color")) {
        const std::string_view field = colourOf(*e);
        const auto colour = ParseNumber(field);
        if (!colour)
            return error.At(*e, kWeft, Fill(texts::kWifNotColour, field));
        std::fill(colours.begin(), colours.end(), *colour);
    }
    for (const Entry& e : draft.sections[kWeftColors]) {
        const auto pick = PickNumber(e, kWeftColors, error);
        if (!pick)
            return false;
        const std::string_view field = colourOf(e);
        const auto colour = ParseNumber(field);
        if (!colour)
            return error.At(e, kWeftColors, Fill(texts::kWifNotColour, field));
        if (*pick <= colours.size())
            colours[static_cast<std::size_t>(*pick - 1)] = *colour;
    }
    std::vector<int> selectors;
    std::size_t distinct = 0;
    if (!SelectorsOfColours(colours, selectors, distinct))
        return error.Plain(Fill(texts::kWifTooManyColours, std::to_string(distinct)));

    CLoopBody body;
    body.m_picks.resize(lifts.knives.size());
    for (std::size_t p = 0; p < lifts.knives.size(); ++p) {
        CPickRow& pick = body.m_picks[p];
        for (int k = 0; k < kKnives; ++k)
            pick.m_data[static_cast<std::size_t>(k)] = lifts.knives[p] >> k & 1;
        if (selectors[p] != kNoSelector)
            pick.m_data[static_cast<std::size_t>(kFirstSelectorCell + selectors[p])] = 1;
    }
    doc.AppendLoopBody(body);
    return true;
}

std::uint32_t KnivesOf(const CPickRow& pick) {
    std::uint32_t knives = 0;
    for (int k = 0; k < kKnives; ++k)
        if ((pick.m_data[static_cast<std::size_t>(k)] & 0xFF) != 0)
            knives |= 1u << k;
    return knives;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Tessara's private section: the program image in hex, kPrivateBytesPerLine bytes a line, read a
// byte range at a time, so that its counts are checked before the image is decoded whole.
class CPrivateHex {
public:
    explicit CPrivateHex(const std::vector<Entry>& lines) : m_lines(lines) {}

    // Lines numbered 1, 2, ... in order, each full but the last, holding pairs of hex digits.
    bool IsIntact() const {
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::string_view hex = m_lines[i].value;
            const bool last = i + 1 == m_lines.size();
            if (ParseNumber(m_lines[i].key) != i + 1 || hex.size() % 2 != 0 || hex.empty() ||
                hex.size() > 2 * kPrivateBytesPerLine ||
                (!last && hex.size() != 2 * kPrivateBytesPerLine))
                return false;
            for (char c : hex)
                if (HexDigit(c) < 0)
                    return false;
        }
        return true;
    }
    std::uint64_t GetSize() const {
        return m_lines.empty()
                   ? 0
                   : (m_lines.size() - 1) * kPrivateBytesPerLine + m_lines.back().value.size() / 2;
    }
    // The bytes from `from` on, as many as `out` holds; they lie within GetSize().
    void Read(std::uint64_t from, std::span<std::uint8_t> out) const {
        for (std::uint8_t& byte : out) {
            const std::string_view hex = m_lines[from / kPrivateBytesPerLine].value;
            const std::size_t at = 2 * (from % kPrivateBytesPerLine);
            byte = static_cast<std::uint8_t>(HexDigit(hex[at]) << 4 | HexDigit(hex[at + 1]));
            ++from;
        }
    }

private:
    const std::vector<Entry>& m_lines;
};

// Whether the image in `hex` weaves exactly the liftplan, found from its header, its table and
// the knife bytes of the picks it weaves; nothing else of it is decoded.
bool WeavesTheLiftplan(const CPrivateHex& hex, const Lifts& lifts) {
    constexpr std::size_t kHeader = 28, kEntry = 16, kFixed = 40, kPick = 8;
    if (!hex.IsIntact() || hex.GetSize() < kFixed)
        return false;
    std::array<std::uint8_t, kHeader> header{};
    hex.Read(0, header);
    const std::uint64_t n = Get32(header.data() + 8);
    if (ImageLengthFromHeader(header) != hex.GetSize() || Get32(header.data() + 24) != kPick ||
        kFixed + kEntry * n > hex.GetSize())
        return false;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(kEntry * n));
    hex.Read(kHeader, table);
    std::uint64_t stored = 0;
    std::uint64_t woven = 0;
    for (std::size_t b = 0; b < n; ++b) {
        const std::uint64_t picks = Get32(&table[kEntry * b]);
        stored += picks;
        woven += picks * Get32(&table[kEntry * b + 4]);
        if (woven > lifts.knives.size())
            return false;
    }
    if (woven != lifts.knives.size() || kFixed + kEntry * n + kPick * stored != hex.GetSize())
        return false;
    std::uint64_t data = kHeader + kEntry * n + 4;
    std::size_t row = 0;
    for (std::size_t b = 0; b < n; ++b) {
        const std::uint64_t picks = Get32(&table[kEntry * b]);
        const std::uint64_t loops = Get32(&table[kEntry * b + 4]);
        for (std::uint64_t r = 0; r < loops && picks > 0; ++r) {
            for (std::uint64_t p = 0; p < picks; ++p, ++row) {
                std::array<std::uint8_t, 3> knives{};
                hex.Read(data + kPick * p, knives);
                if (static_cast<std::uint32_t>(knives[0] | knives[1] << 8 | knives[2] << 16) !=
                    lifts.knives[row])
                    return false;
            }
        }
        data += kPick * picks;
    }
    return true;
}

// The program of the private section, when it is intact and weaves exactly the liftplan.
bool ReadPrivateProgram(const Draft& draft, const Lifts& lifts, CWeaveDoc& doc) {
    const CPrivateHex hex(draft.sections[kPrivate]);
    if (!WeavesTheLiftplan(hex, lifts))
        return false;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(hex.GetSize()));
    hex.Read(0, image);
    CWeaveDoc program;
    if (!program.ReadImage(image))
        return false;
    doc.m_loopBodies = std::move(program.m_loopBodies);
    return true;
}

class CWifFormat final : public IProgramFormat {
public:
    std::string_view GetName() const override { return "wif"; }
    std::string_view GetFilter() const override { return texts::kFormatFilterWif; }
    bool KeepsPath() const override { return false; }
    // The program, then the draft's threading, which stays with the document for its cloth.
    bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, CReason& reason) const override {
        bool threading = false;
        if (!ReadProgram(bytes, doc, threading, reason))
            return false;
        if (!threading)
            return true;
        if (ReadWifThreading(bytes, doc.m_wifThreading, reason))
            return true;
        doc.Reset();
        return false;
    }

    bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes,
               CReason& reason) const override;
    CReason DescribeLosses(const CWeaveDoc& doc) const override;

private:
    // `threading`: whether the draft has a [THREADING].
    bool ReadProgram(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, bool& threading,
                     CReason& reason) const {
        doc.Reset();
        const CReadError error{reason};
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        Draft draft;
        Weaving weaving;
        if (!SplitSections(text, draft, error) || !ReadWeaving(draft, weaving, error))
            return false;
        threading = draft.present[kThreading];
        if (!draft.present[kLiftplan] && !draft.present[kTreadling])
            return error.Plain(texts::kWifNoLifts);
        const ESection source = draft.present[kLiftplan] ? kLiftplan : kTreadling;
        PickCount count;
        if (!ReadPickCount(draft, source, count, error))
            return false;
        const std::uint64_t picks = count.picks;
        // Without a program of its own the draft becomes one loop body, which has a limit.
        const auto tooManyPicks = [&] {
            return error.At(*count.at, count.section,
                            Fill(texts::kWifTooManyPicks, std::to_string(picks)));
        };
        if (picks > kMaxPicks && !draft.present[kPrivate])
            return tooManyPicks();
        Lifts lifts;
        if (!ReadLifts(draft, weaving, picks, lifts, error))
            return false;
        if (lifts.highestShaft > kKnives)
            return error.Plain(Fill(texts::kWifTooManyShafts, std::to_string(lifts.highestShaft)));
        if (draft.present[kPrivate] && ReadPrivateProgram(draft, lifts, doc))
            return true;
        if (picks > kMaxPicks)
            return tooManyPicks();
        if (BuildProgram(draft, lifts, doc, error))
            return true;
        doc.Reset();
        return false;
    }
};

// The palette: colour k (1-8) is weft selector channel 32 + k, drawn distinctly from the others
// and from the warp's colour after them.
constexpr std::array<std::string_view, kSelectors + 1> kColourTable = {
    "0,0,0",      "200,30,30", "30,140,40",  "30,60,200",  "230,190,0",
    "130,40,150", "0,160,170", "240,120,20", "255,255,255"};
constexpr int kWarpColour = kSelectors + 1;

void Line(std::string& out, std::string_view a, std::string_view b = {}) {
    out.append(a).append(b).append("\r\n");
}

// The selector channels (cells 32 + s) a pick has on, as bits s.
unsigned SelectorBits(const CPickRow& pick) {
    unsigned bits = 0;
    for (int s = 0; s < kSelectors; ++s)
        if ((pick.m_data[static_cast<std::size_t>(kFirstSelectorCell + s)] & 0xFF) != 0)
            bits |= 1u << s;
    return bits;
}

// Per pick, the weft colour of its lowest selector channel (0 for none). Picks without one take
// the default colour, the lowest one in use, so that they bring in no further channel.
struct SWeftColours {
    std::vector<std::uint8_t> ofPick;
    int defaultColour = 1;
    bool listed = false; // whether any pick needs a [WEFT COLORS] line
};

SWeftColours WeftColoursOf(const CWrittenOutPicks& picks) {
    SWeftColours colours;
    colours.ofPick.resize(static_cast<std::size_t>(picks.size()));
    unsigned used = 0;
    for (std::uint64_t p = 0; p < picks.size(); ++p) {
        const unsigned bits = SelectorBits(picks[p]);
        used |= bits;
        if (bits != 0)
            colours.ofPick[static_cast<std::size_t>(p)] =
                static_cast<std::uint8_t>(std::countr_zero(bits) + 1);
    }
    colours.defaultColour = used == 0 ? 1 : std::countr_zero(used) + 1;
    colours.listed = std::ranges::any_of(
        colours.ofPick, [&](std::uint8_t c) { return c != 0 && c != colours.defaultColour; });
    return colours;
}

// The shafts of a knife mask as WIF lists them: "1,3,4".
std::string ShaftList(std::uint32_t knives) {
    std::string shafts;
    for (int k = 0; k < kKnives; ++k)
        if (knives >> k & 1)
            shafts.append(shafts.empty() ? "" : ",").append(std::to_string(k + 1));
    return shafts;
}

void WriteWif(std::string& out) {
    Line(out, "[WIF]");
    Line(out, "Version=1.1");
    Line(out, "Date=April 20, 1997");
    Line(out, "Developers=wif@mhsoft.com");
    Line(out, "Source Program=Tessara");
    Line(out, "Source Version=" TESSARA_VERSION);
    Line(out, "");
}

void WriteContents(std::string& out, bool weftColours) {
    Line(out, "[CONTENTS]");
    Line(out, "COLOR PALETTE=true");
    Line(out, "WEAVING=true");
    Line(out, "WARP=true");
    Line(out, "WEFT=true");
    Line(out, "THREADING=true");
    Line(out, "LIFTPLAN=true");
    Line(out, "COLOR TABLE=true");
    if (weftColours)
        Line(out, "WEFT COLORS=true");
    Line(out, "");
}

// Readers in use size their palette by Entries and index it unchecked: every colour written lies
// within it.
void WritePalette(std::string& out) {
    Line(out, "[COLOR PALETTE]");
    Line(out, "Entries=", std::to_string(kColourTable.size()));
    Line(out, "Range=0,255");
    Line(out, "");
}

// A liftplan has no tie-up; strict readers want Treadles all the same, from 1 on, and the
// liftplan's readers take it as the number of shafts.
void WriteWeaving(std::string& out) {
    Line(out, "[WEAVING]");
    Line(out, "Shafts=", std::to_string(kKnives));
    Line(out, "Treadles=", std::to_string(kKnives));
    Line(out, "Rising Shed=true");
    Line(out, "");
}

// The document's threading, else a straight draw, so that design programs can draw the cloth.
// A threading that draws no end would leave [THREADING] empty, which no reader takes.
std::vector<std::uint32_t> ThreadingToWrite(const CWeaveDoc& doc) {
    std::vector<std::uint32_t> threading = doc.m_wifThreading;
    if (std::ranges::all_of(threading, [](std::uint32_t end) { return end == 0; })) {
        threading.clear();
        for (int k = 0; k < kKnives; ++k)
            threading.push_back(1u << k);
    }
    return threading;
}

void WriteWarp(std::string& out, std::size_t ends) {
    Line(out, "[WARP]");
    Line(out, "Threads=", std::to_string(ends));
    Line(out, "Color=", std::to_string(kWarpColour));
    Line(out, "");
}

void WriteWeft(std::string& out, std::uint64_t picks, int colour) {
    Line(out, "[WEFT]");
    Line(out, "Threads=", std::to_string(picks));
    Line(out, "Color=", std::to_string(colour));
    Line(out, "");
}

void WriteThreading(std::string& out, const std::vector<std::uint32_t>& threading) {
    Line(out, "[THREADING]");
    // An end on no shaft has no line.
    for (std::size_t end = 0; end < threading.size(); ++end)
        if (const std::string shafts = ShaftList(threading[end]); !shafts.empty())
            Line(out, std::to_string(end + 1) + "=", shafts);
    Line(out, "");
}

void WriteLiftplan(std::string& out, const CWrittenOutPicks& picks) {
    Line(out, "[LIFTPLAN]");
    bool anyLift = false;
    for (std::uint64_t p = 0; p < picks.size(); ++p) {
        const std::uint32_t knives = KnivesOf(picks[p]);
        if (knives == 0)
            continue;
        Line(out, std::to_string(p + 1) + "=", ShaftList(knives));
        anyLift = true;
    }
    // A section without lines ends at once for some readers, which then refuse the draft.
    if (!anyLift && !picks.empty())
        Line(out, "1=");
    Line(out, "");
}

void WriteColourTable(std::string& out) {
    Line(out, "[COLOR TABLE]");
    for (std::size_t c = 0; c < kColourTable.size(); ++c)
        Line(out, std::to_string(c + 1) + "=", kColourTable[c]);
    Line(out, "");
}

void WriteWeftColours(std::string& out, const SWeftColours& colours) {
    Line(out, "[WEFT COLORS]");
    for (std::size_t p = 0; p < colours.ofPick.size(); ++p)
        if (const int c = colours.ofPick[p]; c != 0 && c != colours.defaultColour)
            Line(out, std::to_string(p + 1) + "=", std::to_string(c));
    Line(out, "");
}

// The program image itself, which the liftplan cannot express (loop bodies, all channels, the
// values).
void WritePrivateProgram(std::string& out, const CWeaveDoc& doc) {
    Line(out, "[PRIVATE TESSARA PROGRAM]");
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t at = 0, line = 1; at < image.size(); at += kPrivateBytesPerLine, ++line) {
        std::string hex;
        for (std::size_t i = at; i < std::min(image.size(), at + kPrivateBytesPerLine); ++i)
            hex.append({kHex[image[i] >> 4], kHex[image[i] & 15]});
        Line(out, std::to_string(line) + "=", hex);
    }
}

bool CWifFormat::Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes,
                       CReason& reason) const {
    const CWrittenOutPicks picks(doc.m_loopBodies);
    if (picks.size() > kMaxWrittenOutPicks) {
        reason = Fill(texts::kWifTooManyWrittenOutPicks, std::to_string(picks.size()));
        return false;
    }
    const SWeftColours colours = WeftColoursOf(picks);
    const std::vector<std::uint32_t> threading = ThreadingToWrite(doc);
    std::string out;
    WriteWif(out);
    WriteContents(out, colours.listed);
    WritePalette(out);
    WriteWeaving(out);
    WriteWarp(out, threading.size());
    WriteWeft(out, picks.size(), colours.defaultColour);
    WriteThreading(out, threading);
    WriteLiftplan(out, picks);
    WriteColourTable(out);
    if (colours.listed)
        WriteWeftColours(out, colours);
    WritePrivateProgram(out, doc);
    bytes.assign(out.begin(), out.end());
    return true;
}

CReason CWifFormat::DescribeLosses(const CWeaveDoc& doc) const {
    constexpr std::uint64_t kListedPicks = 10;
    const CWrittenOutPicks picks(doc.m_loopBodies);
    if (picks.size() > kMaxWrittenOutPicks)
        return {};
    std::uint64_t losing = 0;
    std::vector<CReason> list;
    for (std::uint64_t p = 0; p < picks.size(); ++p) {
        unsigned lost = SelectorBits(picks[p]);
        lost &= lost - 1; // all but the lowest
        if (lost == 0 || ++losing > kListedPicks)
            continue;
        std::string channels;
        for (int s = 0; s < kSelectors; ++s)
            if (lost >> s & 1)
                channels.append(channels.empty() ? "" : ", ")
                    .append(std::to_string(kFirstSelectorCell + s + 1));
        list.emplace_back(texts::kWifPickLosesChannels,
                          std::vector<CReason>{std::to_string(p + 1), channels});
    }
    if (losing == 0)
        return {};
    if (losing > kListedPicks)
        list.push_back(Fill(texts::kWifMorePicks, std::to_string(losing - kListedPicks)));
    CReason text = Fill(texts::kWifSeveralSelectors, std::to_string(losing));
    for (CReason& line : list)
        text = CReason(texts::kReasonLines, {std::move(text), std::move(line)});
    return text;
}

} // namespace

const IProgramFormat& WifFormat() {
    static const CWifFormat format;
    return format;
}

bool ReadWifThreading(std::span<const std::uint8_t> bytes, std::vector<std::uint32_t>& ends,
                      CReason& reason) {
    ends.clear();
    const CReadError error{reason};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Draft draft;
    draft.threading = true;
    Weaving weaving;
    if (!SplitSections(text, draft, error) || !ReadWeaving(draft, weaving, error))
        return false;
    if (draft.sections[kThreading].empty())
        return error.Plain(texts::kWifNoThreading);
    // [WARP] Threads, else the highest end that the threading names.
    std::uint64_t count = 0;
    const Entry* countAt = Find(draft, kWarp, "Threads");
    ESection countSection = kWarp;
    if (countAt) {
        const auto threads = ParseNumber(countAt->value);
        if (!threads || *threads == 0)
            return error.At(*countAt, kWarp, Fill(texts::kWifNotCount, countAt->value));
        count = *threads;
    } else {
        for (const Entry& e : draft.sections[kThreading]) {
            const auto end = PickNumber(e, kThreading, error);
            if (!end)
                return false;
            if (*end > count) {
                count = *end;
                countAt = &e;
                countSection = kThreading;
            }
        }
    }
    if (count > kMaxWrittenOutPicks)
        return error.At(*countAt, countSection,
                        Fill(texts::kWifTooManyEnds, std::to_string(count)));
    ends.assign(static_cast<std::size_t>(count), 0);
    std::uint64_t highest = 0;
    if (!ReadNumberedShafts(draft, kThreading, weaving, error,
                            [&](std::uint64_t end, const ShaftSet& set) {
                                highest = std::max(highest, set.highest);
                                if (end <= count)
                                    ends[static_cast<std::size_t>(end - 1)] = set.Knives();
                            }))
        return false;
    if (highest > kKnives)
        return error.Plain(Fill(texts::kWifTooManyShafts, std::to_string(highest)));
    return true;
}
