// The format registry and the program image's place in it.
#include "doc/programformat.h"

#include "doc/coretexts.h"
#include "doc/formats.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace {

class CHebFormat final : public IProgramFormat {
public:
    std::string_view GetName() const override { return "heb"; }
    std::string_view GetFilter() const override { return texts::kFormatFilterHeb; }
    bool KeepsPath() const override { return true; }
    bool Read(std::span<const std::uint8_t> bytes, CWeaveDoc& doc, CReason& reason) const override {
        EImageError why = EImageError::None;
        if (doc.ReadImage(bytes, &why))
            return true;
        reason = DescribeImageError(why);
        return false;
    }
    bool Write(const CWeaveDoc& doc, std::vector<std::uint8_t>& bytes, CReason&) const override {
        doc.WriteImage(bytes);
        return true;
    }
};

} // namespace

const IProgramFormat& GetProgramFormat(EProgramFormat format) {
    // A local static is built on the first call and lives until the program ends, so the returned
    // reference stays valid for callers that keep it.
    static const CHebFormat heb;
    switch (format) {
    case EProgramFormat::Json:
        return JsonFormat();
    case EProgramFormat::Wif:
        return WifFormat();
    case EProgramFormat::Heb:
        break;
    }
    // Heb arrives here by its break, and so would a value outside the enumerators.
    return heb;
}

// The comparison is exact: "wif" is found and "WIF" is not. ProgramFormatFromPath lowers the
// letters before it calls this.
std::optional<EProgramFormat> ProgramFormatFromName(std::string_view name) {
    for (const EProgramFormat format : kProgramFormats)
        if (GetProgramFormat(format).GetName() == name)
            return format;
    return std::nullopt;
}

std::optional<EProgramFormat> ProgramFormatFromPath(const std::filesystem::path& path) {
    const std::filesystem::path::string_type native = path.extension().native();
    // The extension includes its dot, so "a" gives nothing and "a." gives one unit; neither names
    // a format.
    if (native.size() < 2)
        return std::nullopt;
    std::string extension;
    for (const auto c : native.substr(1)) {
        // A path unit may be a signed char. Made unsigned, a byte such as 0xE9 fails the ASCII
        // test instead of passing as a negative number, which std::tolower must not be given.
        const auto code = static_cast<std::make_unsigned_t<std::remove_const_t<decltype(c)>>>(c);
        if (code > 0x7F)
            return std::nullopt;
        extension += static_cast<char>(std::tolower(static_cast<int>(code)));
    }
    return ProgramFormatFromName(extension);
}
