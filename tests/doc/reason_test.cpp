#include "doc/jsonreaders.h"
#include "doc/programformat.h"
#include "doc/reason.h"
#include "download/bridgefactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A reason is found once, in whatever language the process runs, and reads in either language
// with the same values: the line and section of a WIF fault, the loop body and pick of a JSON
// fault, the bridge named (its control character escaped in both).
TEST(Reason, OneReasonReadsInEitherLanguage) {
    const struct {
        const char* what;
        std::function<CReason()> find;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"wif",
         [] {
             CWeaveDoc doc;
             CReason reason;
             GetProgramFormat(EProgramFormat::Wif)
                 .Read(Bytes("[WIF]\nVersion=1.1\n[WEAVING]\nShafts=4\n[LIFTPLAN]\n1=1,x\n"), doc,
                       reason);
             return reason;
         },
         "第 6 行，[LIFTPLAN] 1：“x”不是综框号", "line 6, [LIFTPLAN] 1: 'x' is not a shaft number"},
        {"json",
         [] {
             CWeaveDoc doc;
             CReason reason;
             ReadAnyJson(Bytes(R"({"loopBodies":[{"loopCount":1,"picks":[{"channels":"01",)"
                               R"("values":[0,0,0]}]}]})"),
                         doc, reason);
             return reason;
         },
         "第 1 个循环体第 1 纬: \"channels\" 应为 40 个字符的字符串，每个字符为 0 或 1",
         "loop body 1, pick 1: \"channels\" must be a string of 40 characters, each 0 or 1"},
        {"bridge",
         [] {
             std::unique_ptr<IEepromBridge> bridge;
             CReason reason;
             CreateBridge("usb\x1b", bridge, reason);
             return reason;
         },
         "没有“usb\\x1B”这种下载器（auto、sim[:FILE][,OPTION...]、Linux 上的 i2c:/dev/i2c-N、"
         "Windows 上的 dll:PATH、none）",
         "unknown bridge 'usb\\x1B' (auto, sim[:FILE][,OPTION...], i2c:/dev/i2c-N on Linux, "
         "dll:PATH on Windows, none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CReason reason = c.find();
        ASSERT_FALSE(reason.IsEmpty());
        EXPECT_EQ(reason.Text(ELanguage::kChinese), c.chinese);
        EXPECT_EQ(reason.Text(ELanguage::kEnglish), c.english);
    }
}

} // namespace
