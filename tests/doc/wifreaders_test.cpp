// The WIF export against the rules of two public WIF readers, written down here from their
// source: DrawBoy's wif.cpp (a loom driver in C++) and dtx_to_wif's wif_reader.py with the checks
// of its pattern_data.py (Python's configparser underneath). Each rule is one check below; a
// draft that breaks it is one that reader refuses or reads past its tables.
#include "doc/programformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for a negative char,
    // which a byte above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Gives one part more than there are separators, so the result is never empty: "1,,2" gives "1",
// "" and "2", and an empty text gives one empty part. Callers take [0] or front() on the strength
// of this.
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t to; (to = s.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(s.substr(from, to - from));
    parts.push_back(s.substr(from));
    return parts;
}

// A whole decimal integer, blanks around it allowed (std::stoi and Python's int() agree here).
std::optional<long> Int(const std::string& s) {
    const std::string t = Trim(s);
    std::size_t digits = t.starts_with('-') || t.starts_with('+') ? 1 : 0;
    // The first test refuses an empty text and a lone sign. The limit of nine characters, sign
    // included, keeps std::stol below from overflowing even where long has 32 bits.
    if (digits == t.size() || t.find_first_not_of("0123456789", digits) != std::string::npos ||
        t.size() > 9)
        return std::nullopt;
    return std::stol(t);
}

// The lines of a text as fgets gives them: only LF ends a line.
std::vector<std::string> FgetsLines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    // A text that ends in LF leaves an empty part after it, which fgets would not give. Only that
    // one is dropped: "a\n\n" still gives "a" and an empty line, and an empty text gives no lines.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// ---- DrawBoy, wif.cpp ----

struct DrawBoySection {
    std::map<std::string, std::string> named; // lower-case keys, the first one kept
    // Unlike the named keys, a repeated number takes the last value. The map is ordered, so its
    // last key is the highest thread or pick number.
    std::map<long, std::string> numbered;
};

// seekSection + readSection: the first line that starts with "[NAME]" in any case; the section
// ends at a blank line or the next '['. Returns a reason when the reader throws.
std::optional<DrawBoySection> DrawBoyRead(const std::vector<std::string>& lines,
                                          const std::string& name, std::string& error) {
    std::size_t at = 0;
    // The ']' must stand right after the name, so a search for WARP passes over "[WARP COLORS]",
    // which has a blank at index 5. Text after the ']' is ignored, but a blank before the '['
    // prevents a match.
    while (at < lines.size() && !(lines[at].size() >= name.size() + 2 && lines[at][0] == '[' &&
                                  lines[at][name.size() + 1] == ']' &&
                                  Lower(lines[at].substr(1, name.size())) == Lower(name)))
        ++at;
    // No section gives nullopt with error left as it was, while a line the reader throws on gives
    // nullopt with error set. Callers with an optional section tell the two apart by looking at
    // error.
    if (at == lines.size())
        return std::nullopt;
    DrawBoySection section;
    for (++at; at < lines.size(); ++at) {
        if (lines[at].starts_with('['))
            break;
        const std::string line = Trim(lines[at]);
        if (line.empty())
            break;
        if (line[0] == ';')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "line without '=' in [" + name + "]: " + line;
            return std::nullopt;
        }
        // Blanks after the '=' stay in the value. Int trims them, but DrawBoyBool compares the
        // whole text, so "LIFTPLAN= true" does not count as true.
        std::string value = line.substr(eq + 1);
        if (!value.empty() && value[0] == ';')
            value.clear();
        // Counts the digits the line starts with. The loop stops at the '=' at the latest, since
        // one was found above.
        std::size_t digits = 0;
        while (std::isdigit(static_cast<unsigned char>(line[digits])))
            ++digits;
        if (digits > 0) {
            // The '=' must follow the number directly: in "1 =1" there is one digit but the '=' is
            // at index 2, and the blank between them is printable, so the line is refused.
            if (digits != eq && std::isprint(static_cast<unsigned char>(line[digits]))) {
                error = "a number key not followed by '=' in [" + name + "]: " + line;
                return std::nullopt;
            }
            // Key 0 is refused here, and so is a number of more than nine digits, for which Int
            // gives nothing.
            const auto key = Int(line.substr(0, digits));
            if (!key || *key < 1) {
                error = "bad number key in [" + name + "]: " + line;
                return std::nullopt;
            }
            section.numbered[*key] = value;
        } else {
            // try_emplace leaves an existing entry alone, so with "Shafts=2" and then "shafts=3"
            // the value stays 2.
            section.named.try_emplace(Lower(Trim(line.substr(0, eq))), value);
        }
    }
    return section;
}

bool DrawBoyBool(const std::string& v) {
    const std::string l = Lower(v);
    return l == "true" || l == "on" || l == "1" || l == "yes";
}

// Shaft lists: numbers within 1..shafts, one per end unless `several`.
bool DrawBoyShafts(const DrawBoySection& s, long shafts, bool several, std::string& error) {
    // Blanks are taken out everywhere, not just at the ends, so "1 2" reads as shaft 12. A key
    // with no value is passed over and puts nothing on any shaft.
    for (const auto& [key, value] : s.numbered) {
        std::string v;
        for (char c : value)
            if (!std::isspace(static_cast<unsigned char>(c)))
                v += c;
        if (v.empty())
            continue;
        const std::vector<std::string> fields = Split(v, ',');
        // The comma expression stores the reason in error and then returns false. An empty field
        // counts too: "1," has two fields, so it is refused here, or by the range check below when
        // several are allowed.
        if (fields.size() > 1 && !several)
            return error = "an end on several shafts", false;
        for (const std::string& f : fields) {
            const auto shaft = Int(f);
            if (!shaft || *shaft < 1 || *shaft > shafts)
                return error = "shaft number out of range: " + value, false;
        }
    }
    return true;
}

// Gives the first reason for which the reader would refuse the text, or an empty string if it
// accepts it. The checks share one error string, and each failure returns at once, so error is
// still empty whenever the next section is read.
std::string DrawBoyRefusal(const std::string& text) {
    const std::vector<std::string> lines = FgetsLines(text);
    std::string error;
    // Reads a section that must be there. A reason already set by DrawBoyRead is kept, and only a
    // section that is simply absent gets the "no ... section" message.
    const auto need = [&](const char* name) {
        auto s = DrawBoyRead(lines, name, error);
        if (!s && error.empty())
            error = std::string("no ") + name + " section";
        return s;
    };
    if (!need("WIF"))
        return error;
    const auto contents = need("CONTENTS");
    if (!contents)
        return error;
    const auto flag = [&](const char* key) {
        const auto f = contents->named.find(key);
        return f != contents->named.end() && DrawBoyBool(f->second);
    };
    if (!flag("liftplan") && !(flag("treadling") && flag("tieup")))
        return "no liftplan, nor a treadling with a tie-up";
    const auto weaving = need("WEAVING");
    if (!weaving)
        return error;
    // Takes the first field of a comma list, so "Color=2,0,0" gives 2. A missing key and a value
    // that is no number both give nullopt, and the caller decides whether that means refusal or a
    // default.
    const auto number = [](const DrawBoySection& s, const char* key) -> std::optional<long> {
        const auto f = s.named.find(key);
        return f == s.named.end() ? std::nullopt : Int(Split(f->second, ',')[0]);
    };
    const auto shafts = number(*weaving, "shafts");
    if (!shafts || *shafts < 1 || *shafts > 40)
        return "Shafts key missing or not within 1-40";
    const auto treadles = number(*weaving, "treadles");
    if (!treadles || *treadles < 1 || *treadles > 64)
        return "Treadles key missing or not within 1-64";
    const auto warp = need("WARP");
    const auto weft = need("WEFT");
    if (!warp || !weft)
        return error;
    const auto ends = number(*warp, "threads");
    const auto picks = number(*weft, "threads");
    if (!ends || *ends == 0 || !picks || *picks == 0)
        return "Threads key missing or 0 in WARP or WEFT";
    // The palette is sized by Entries (or two colours without one) and indexed unchecked.
    long colours = 2;
    if (const auto palette = DrawBoyRead(lines, "COLOR PALETTE", error)) {
        const auto entries = number(*palette, "entries");
        if (!entries || !palette->named.contains("range"))
            return "Entries or Range missing from COLOR PALETTE";
        const std::vector<std::string> range = Split(palette->named.at("range"), ',');
        if (range.size() != 2 || !Int(range[0]) || !Int(range[1]))
            return "Range is not two numbers";
        colours = *entries;
        const auto table = need("COLOR TABLE");
        if (!table)
            return error;
        for (long c = 1; c <= colours; ++c) {
            const auto f = table->numbered.find(c);
            const std::vector<std::string> rgb =
                Split(f == table->numbered.end() ? "0,0,0" : f->second, ',');
            if (rgb.size() != 3 || !Int(rgb[0]) || !Int(rgb[1]) || !Int(rgb[2]))
                return "a colour that is not r,g,b: " + f->second;
        }
    } else if (!error.empty()) {
        return error;
    }
    // Without a Color key the warp takes colour 1 and the weft colour 2. A palette with Entries=1
    // and no Color in WEFT is therefore refused, since 2 lies beyond it.
    const auto inPalette = [&](std::optional<long> c) { return c && *c >= 1 && *c <= colours; };
    if (!inPalette(number(*warp, "color").value_or(1)) ||
        !inPalette(number(*weft, "color").value_or(2)))
        return "a default colour outside the palette";
    // Both sections are optional, so only a reading error refuses the draft when one is not
    // returned.
    for (const auto& [name, count] : {std::pair{"WARP COLORS", *ends}, {"WEFT COLORS", *picks}}) {
        if (const auto s = DrawBoyRead(lines, name, error)) {
            // The highest key stands for all of them: with Threads=2, a line "3=1" is enough to
            // refuse the draft.
            if (!s->numbered.empty() && s->numbered.rbegin()->first > count)
                return std::string(name) + " beyond the threads (written past its table)";
            for (const auto& [key, value] : s->numbered)
                if (!inPalette(Int(value).value_or(1)))
                    return std::string(name) + " outside the palette: " + value;
        } else if (!error.empty()) {
            return error;
        }
    }
    const auto threading = need("THREADING");
    if (!threading)
        return error;
    // Key lines are counted even when their values are empty. The same holds for LIFTPLAN below,
    // so a plan of lines like "1=" that lifts nothing still passes.
    if (threading->numbered.empty())
        return "THREADING has no key lines";
    if (!DrawBoyShafts(*threading, *shafts, false, error))
        return error;
    // The section is required only if CONTENTS announces it. Its picks may lift several shafts,
    // whereas an end in THREADING may sit on one only.
    if (flag("liftplan")) {
        const auto liftplan = need("LIFTPLAN");
        if (!liftplan)
            return error;
        if (liftplan->numbered.empty())
            return "LIFTPLAN has no key lines";
        if (!DrawBoyShafts(*liftplan, *shafts, true, error))
            return error;
    }
    return {};
}

// ---- dtx_to_wif, wif_reader.py and pattern_data.py ----

using IniSection = std::map<std::string, std::string>; // lower-case keys

// configparser.ConfigParser() as read_file uses it: strict (no duplicate sections or keys),
// ';' and '#' comment lines, '=' or ':' between key and value, lines that start with a blank
// continue the value before, and basic interpolation, for which a '%' must be written '%%'.
std::optional<std::map<std::string, IniSection>> ConfigParserRead(const std::string& text,
                                                                  std::string& error) {
    // CR LF and a lone CR both become one LF, so "a\r\nb\rc" gives three lines. This is why a file
    // with CR alone can be read here though FgetsLines sees a single line.
    std::string unified;
    for (std::size_t i = 0; i < text.size(); ++i) // universal newlines
        if (text[i] == '\r')
            unified += '\n', i += i + 1 < text.size() && text[i + 1] == '\n';
        else
            unified += text[i];
    std::map<std::string, IniSection> sections;
    // Points into the sections map. Adding further sections does not move the elements of a
    // std::map, so the pointer stays valid until the next header replaces it.
    IniSection* current = nullptr;
    std::string lastKey;
    for (const std::string& raw : Split(unified, '\n')) {
        const std::string line = Trim(raw);
        // A blank line is skipped and does not end the section, in contrast to DrawBoyRead. The
        // test comes before the one for continuations, so an indented comment is never joined to a
        // value, and raw[0] below is known to exist.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // An indented line needs a key to continue. Right after a header lastKey is empty, so such
        // a line is read as a header or a key of its own.
        if (std::isspace(static_cast<unsigned char>(raw[0])) && current && !lastKey.empty()) {
            (*current)[lastKey] += "\n" + line;
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // The reader renames sections to lower case with '_' for ' ', which must stay unique.
            std::string name = Lower(line.substr(1, line.size() - 2));
            std::replace(name.begin(), name.end(), ' ', '_');
            if (sections.contains(name))
                return error = "duplicate section " + line, std::nullopt;
            current = &sections[name];
            lastKey.clear();
            continue;
        }
        if (!current)
            return error = "a key before the first section", std::nullopt;
        const std::size_t delimiter = line.find_first_of("=:");
        if (delimiter == std::string::npos || delimiter == 0)
            return error = "a line that is no key = value: " + line, std::nullopt;
        lastKey = Lower(Trim(line.substr(0, delimiter)));
        // Keys are compared in lower case, so "Shafts=2" followed by "shafts=2" is a duplicate
        // even though the values agree.
        if (current->contains(lastKey))
            return error = "duplicate key " + lastKey, std::nullopt;
        const std::string value = Trim(line.substr(delimiter + 1));
        // Steps over the signs in pairs: in "50%%" the first '%' is followed by another and the
        // search goes on behind both, while in "100%" the sign is the last character and the line
        // is refused.
        for (std::size_t p = value.find('%'); p != std::string::npos; p = value.find('%', p + 2))
            if (p + 1 == value.size() || value[p + 1] != '%')
                return error = "a '%' that interpolation refuses: " + line, std::nullopt;
        (*current)[lastKey] = value;
    }
    return sections;
}

// All fields must be integers or nothing is returned. An empty value is one empty field and so
// gives nullopt, and a returned vector has at least one element.
std::optional<std::vector<long>> Ints(const std::string& value) {
    std::vector<long> ints;
    for (const std::string& f : Split(value, ',')) {
        const auto i = Int(f);
        if (!i)
            return std::nullopt;
        ints.push_back(*i);
    }
    return ints;
}

// Gives the first reason for a refusal, or an empty string. The values are first turned into
// numbers, section by section, and the rules between sections are checked afterwards on those
// results.
std::string DtxToWifRefusal(const std::string& text) {
    std::string error;
    const auto ini = ConfigParserRead(text, error);
    if (!ini)
        return error;
    // An absent section comes back as an empty one, so the loops below just do nothing for it. The
    // result is a copy.
    const auto section = [&](const char* name) {
        const auto f = ini->find(name);
        return f == ini->end() ? IniSection{} : f->second;
    };
    // Sets of ints per numbered key; empty values are skipped, {0} means nothing.
    std::map<std::string, std::map<long, std::set<long>>> sets;
    for (const char* name : {"threading", "tieup", "treadling", "liftplan"}) {
        for (const auto& [key, value] : section(name)) {
            const auto k = Int(key);
            if (!k)
                return std::string("a key that is no number in ") + name + ": " + key;
            // Must come before Ints, which would take an empty value for something that is no
            // number.
            if (Trim(value).empty())
                continue;
            const auto ints = Ints(value);
            if (!ints)
                return std::string("a value that is not numbers in ") + name + ": " + value;
            // "0" leaves an empty set and "1,0" leaves {1}. Keys with an empty set are not stored,
            // so sets[name] being empty means that no key of that section names anything.
            std::set<long> s(ints->begin(), ints->end());
            s.erase(0);
            if (!s.empty())
                sets[name][*k] = s;
        }
    }
    std::map<long, std::vector<long>> table;
    for (const auto& [key, value] : section("color_table")) {
        const auto rgb = Ints(value);
        if (!Int(key) || !rgb || rgb->size() != 3)
            return "a colour that is not 3 ints: " + key + "=" + value;
        table[*Int(key)] = *rgb;
    }
    std::map<std::string, std::map<long, long>> threadColours;
    for (const char* name : {"warp_colors", "weft_colors"})
        for (const auto& [key, value] : section(name)) {
            if (!Int(key) || !Int(value))
                return std::string("a colour index that is no number in ") + name;
            threadColours[name][*Int(key)] = *Int(value);
        }
    std::map<std::string, std::optional<long>> defaults;
    for (const char* name : {"warp", "weft"}) {
        const IniSection s = section(name);
        if (s.contains("threads") && !Int(s.at("threads")))
            return std::string("threads is no number in ") + name;
        if (s.contains("color")) {
            // A list is allowed and its first number is the palette index, but every field must be
            // an integer.
            const auto c = Ints(s.at("color"));
            if (!c)
                return std::string("color is not numbers in ") + name;
            defaults[name] = c->front();
        }
    }
    // Both keys may be missing here, and only a value that is no number is refused. DrawBoyRefusal
    // insists on both.
    const IniSection weaving = section("weaving");
    for (const char* key : {"shafts", "treadles"})
        if (weaving.contains(key) && !Int(weaving.at(key)))
            return std::string(key) + " is no number";
    // The blank stays in this name because only section names have their blanks replaced by '_',
    // not keys.
    if (weaving.contains("rising shed")) {
        const std::string v = Lower(weaving.at("rising shed"));
        if (v != "true" && v != "false" && v != "yes" && v != "no" && v != "on" && v != "off" &&
            v != "1" && v != "0")
            return "rising shed is no boolean";
    }
    std::optional<std::vector<long>> range;
    if (section("color_palette").contains("range")) {
        range = Ints(section("color_palette").at("range"));
        if (!range || range->size() != 2)
            return "range is not two values";
    }
    // PatternData.__post_init__
    if ((threadColours.contains("warp_colors") || threadColours.contains("weft_colors")) &&
        table.empty())
        return "warp and/or weft colors specified, but not color table";
    // Indexing with [] creates an empty entry for a section that gave none, so absent and empty
    // sections are refused alike.
    if (sets["threading"].empty())
        return "no threading (max() of an empty sequence)";
    if (!(!sets["tieup"].empty() && !sets["treadling"].empty()) && sets["liftplan"].empty())
        return "Must specify non-empty liftplan, or both tieup and treadling";
    if (!table.empty() && !range)
        return "color table specified, but not color range";
    if (range && (*range)[0] >= (*range)[1])
        return "invalid color range";
    if (table.empty())
        return "no color table (max() of an empty sequence)";
    // The keys are distinct and ordered, so a first key of 1 and a last key equal to the count
    // leave no room for a gap. Keys 1, 2, 4 fail because the last is 4 and the count is 3.
    if (table.rbegin()->first != static_cast<long>(table.size()) || table.begin()->first != 1)
        return "color table keys not 1, 2, ... N";
    for (const auto& [key, rgb] : table)
        for (long v : rgb)
            if (range && (v < (*range)[0] || v > (*range)[1]))
                return "a colour outside the range";
    const long colours = static_cast<long>(table.size());
    for (const char* name : {"warp", "weft"}) {
        for (const auto& [thread, colour] : threadColours[std::string(name) + "_colors"])
            if (colour < 1 || colour > colours)
                return std::string(name) + "_colors outside the table";
        // A thread section without Color has no entry, and [] then gives an empty optional. That
        // is a refusal here, where DrawBoyRefusal falls back on a default colour.
        const auto colour = defaults[name];
        if (!colour || *colour < 1 || *colour > colours)
            return std::string(name) + ".color not specified or outside the table";
    }
    return {};
}

std::string ExportWif(const CWeaveDoc& doc) {
    std::vector<std::uint8_t> bytes;
    CReason error;
    // An ASSERT cannot be used in a function that returns a value, so a failed write is recorded
    // and the test goes on with whatever bytes holds.
    EXPECT_TRUE(GetProgramFormat(EProgramFormat::Wif).Write(doc, bytes, error))
        << error.Text(CoreLanguage());
    return std::string(bytes.begin(), bytes.end());
}

// Comparing with an empty string, rather than testing for emptiness, makes a failure print the
// reader's reason. Both readers are asked even if the first one refuses.
void ExpectBothAccept(const CWeaveDoc& doc, const std::string& name) {
    const std::string wif = ExportWif(doc);
    EXPECT_EQ(DrawBoyRefusal(wif), "") << name;
    EXPECT_EQ(DtxToWifRefusal(wif), "") << name;
}

std::string CrOnly(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// Tests the two rule functions themselves: each case changes one thing in a draft both accept, and
// states which reader must then refuse it.
TEST(WifReaders, TheRulesRefuseWhatTheReadersRefuse) {
    const std::string good = "[WIF]\nVersion=1.1\n[CONTENTS]\nLIFTPLAN=true\n[COLOR PALETTE]\n"
                             "Entries=2\nRange=0,255\n[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n"
                             "[WEAVING]\nShafts=2\nTreadles=2\n[WARP]\nThreads=2\nColor=2\n"
                             "[WEFT]\nThreads=2\nColor=1\n[THREADING]\n1=1\n2=2\n[LIFTPLAN]\n"
                             "1=1\n2=2\n";
    // The unchanged draft must pass, or a refusal below could not be put down to the change.
    EXPECT_EQ(DrawBoyRefusal(good), "");
    EXPECT_EQ(DtxToWifRefusal(good), "");
    // Replaces the first occurrence of cut in a copy of the good draft. The text must occur there,
    // since replace throws std::out_of_range otherwise. "1=1\n2=2\n" stands in both THREADING and
    // LIFTPLAN, and the first of them, THREADING, is the one changed.
    const auto without = [&](const std::string& cut, const std::string& put = "") {
        std::string t = good;
        return t.replace(t.find(cut), cut.size(), put);
    };
    const struct {
        std::string text;
        bool drawBoy, dtxToWif; // whether each reader refuses it
    } cases[] = {
        {without("Treadles=2\n"), true, false},
        {without(
             "[COLOR PALETTE]\nEntries=2\nRange=0,255\n[COLOR TABLE]\n1=0,0,0\n2=255,255,255\n"),
         false, true},
        {without("[WEFT]\nThreads=2\nColor=1\n", "[WEFT]\nThreads=2\nColor=3\n"), true, true},
        {without("[WEFT]\nThreads=2\nColor=1\n", "[WEFT]\nThreads=2\n"), false, true},
        {without("\n[WEAVING]", "\n\n[WEAVING]"), false, false},
        {without("Shafts=2\n", "Shafts=2\n\n"), true, false}, // the blank line ends [WEAVING]
        {without("1=1\n2=2\n[LIFTPLAN]", "1=1,2\n2=2\n[LIFTPLAN]"), true, false},
        {without("[LIFTPLAN]\n1=1\n2=2\n", "[LIFTPLAN]\n"), true, true},
        {without("Version=1.1", "Version=1.1 100%"), false, true},
        {without("Shafts=2", "Shafts=2\nshafts=2"), false, true},
        {without("1=1\n2=2\n", "1 =1\n2=2\n"), true, false},
        {CrOnly(good), true, false}, // fgets reads it as one line
    };
    // Only whether a reader refuses is compared, not the reason, so a case would also pass if
    // another rule caught it.
    for (const auto& c : cases) {
        EXPECT_EQ(!DrawBoyRefusal(c.text).empty(), c.drawBoy) << c.text;
        EXPECT_EQ(!DtxToWifRefusal(c.text).empty(), c.dtxToWif) << c.text;
    }
}

TEST(WifReaders, BothReadEveryExportOfTheExamples) {
    for (const auto& entry : std::filesystem::directory_iterator(TESSARA_SOURCE_DIR "/examples")) {
        // Entries whose path gives no program format are skipped.
        if (!ProgramFormatFromPath(entry.path()))
            continue;
        CWeaveDoc doc;
        CReason error;
        ASSERT_TRUE(LoadProgramFile(entry.path(), doc, error))
            << entry.path() << ": " << error.Text(CoreLanguage());
        ExpectBothAccept(doc, entry.path().string());
    }
}

TEST(WifReaders, BothReadEveryExportOfGeneratedPrograms) {
    // The fixed seed gives the same programs on every run. All cases draw from this one generator
    // in the order of the list, so a case added or changed in the middle alters the data of those
    // after it.
    std::mt19937 random(22);
    const auto program = [&](int bodies, int picks, int loops, bool selectors, bool severalEach) {
        CWeaveDoc doc;
        for (int b = 0; b < bodies; ++b) {
            CLoopBody body;
            body.m_nLoopCount = loops;
            body.SetPickCount(picks);
            for (CPickRow& pick : body.m_picks) {
                // Sets one of the first 24 columns to 1, and the |= below cannot clear it. No pick
                // is thus left without a lift, which the non-empty liftplan rule of
                // DtxToWifRefusal needs.
                pick.m_data[random() % 24] = 1;
                for (int c = 0; c < 32; ++c)
                    pick.m_data[static_cast<std::size_t>(c)] |= random() % 3 == 0;
                // Eight selector columns, 32 to 39, each set with odds of 1 in 2 or 1 in 6. On
                // average that is four per pick with severalEach, and a little over one without
                // it.
                for (int s = 32; selectors && s < 40; ++s)
                    pick.m_data[static_cast<std::size_t>(s)] =
                        random() % (severalEach ? 2 : 6) == 0;
                pick.m_data[CPickRow::kRaising] = static_cast<std::int32_t>(random() % 256);
            }
            doc.AppendLoopBody(body);
        }
        return doc;
    };
    // Works on its own copy and gives body b the loop count b. Four bodies of 7 picks thus make 7
    // * (0 + 1 + 2 + 3) = 42 woven picks, and the first body is not woven at all.
    const auto woven0To3 = [](CWeaveDoc doc) {
        for (int b = 0; b < doc.GetLoopBodyCount(); ++b)
            doc.GetLoopBody(b).m_nLoopCount = b;
        return doc;
    };
    // The sizes run from a single pick to 1000 picks woven 100 times, so the highest keys in the
    // export go from one digit to six.
    const struct {
        const char* name;
        CWeaveDoc doc;
    } cases[] = {
        {"one pick", program(1, 1, 1, false, false)},
        {"a twill of 8 woven 1250 times", program(1, 8, 1250, false, false)},
        {"bodies woven 0 to 3 times", woven0To3(program(4, 7, 1, true, false))},
        {"weft selectors", program(3, 40, 2, true, false)},
        {"several selectors per pick", program(2, 30, 1, true, true)},
        {"a hundred thousand picks", program(1, 1000, 100, true, false)},
    };
    for (const auto& c : cases)
        ExpectBothAccept(c.doc, c.name);
}

// A draft must lift something for dtx_to_wif ("non-empty liftplan"); DrawBoy reads the export of
// a program that lifts no shaft all the same.
TEST(WifReaders, AProgramThatLiftsNoShaftIsReadByDrawBoy) {
    // The three picks are left as SetPickCount makes them, with no column set here.
    CWeaveDoc doc;
    doc.AppendLoopBody(CLoopBody{});
    doc.GetLoopBody(0).SetPickCount(3);
    const std::string wif = ExportWif(doc);
    EXPECT_EQ(DrawBoyRefusal(wif), "");
    // Compares the exact wording, so a change to that message in DtxToWifRefusal must be made here
    // too. It also shows that the threading was accepted, because that check comes earlier.
    EXPECT_EQ(DtxToWifRefusal(wif), "Must specify non-empty liftplan, or both tieup and treadling");
}

} // namespace
