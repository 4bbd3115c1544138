// A threading that came with a WIF draft stays with the document through its JSON and WIF copies.
#include "doc/programformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

CWeaveDoc TwoPickProgram(std::vector<std::uint32_t> threading) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(2);
    body.GetPick(0).m_data[0] = 1;
    body.GetPick(1).m_data[1] = 1;
    doc.AppendLoopBody(body);
    doc.m_wifThreading = std::move(threading);
    return doc;
}

bool Read(EProgramFormat format, const std::string& text, CWeaveDoc& doc, CReason& error) {
    return GetProgramFormat(format).Read(Bytes(text.begin(), text.end()), doc, error);
}

std::string Write(EProgramFormat format, const CWeaveDoc& doc) {
    Bytes bytes;
    CReason error;
    EXPECT_TRUE(GetProgramFormat(format).Write(doc, bytes, error)) << error.Text(CoreLanguage());
    return std::string(bytes.begin(), bytes.end());
}

// A point draw on 3 shafts, an end on no shaft and one on two: each copy reads back the same.
TEST(Threading, JsonAndWifCopiesKeepTheDocumentsThreading) {
    const std::vector<std::uint32_t> threading{0b001, 0b010, 0b100, 0b010, 0, 0b101};
    for (const EProgramFormat format : {EProgramFormat::Json, EProgramFormat::Wif}) {
        const std::string text = Write(format, TwoPickProgram(threading));
        CWeaveDoc back;
        CReason error;
        ASSERT_TRUE(Read(format, text, back, error)) << error.Text(CoreLanguage());
        EXPECT_EQ(back.m_wifThreading, threading) << text;
        EXPECT_EQ(back.m_loopBodies, TwoPickProgram({}).m_loopBodies);
    }
    const std::string wif = Write(EProgramFormat::Wif, TwoPickProgram(threading));
    EXPECT_NE(wif.find("[WARP]\r\nThreads=6\r\n"), std::string::npos);
    EXPECT_NE(wif.find("[THREADING]\r\n1=1\r\n2=2\r\n3=3\r\n4=2\r\n6=1,3\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(Write(EProgramFormat::Json, TwoPickProgram(threading))
                  .find("\n  \"threading\": [[1],[2],[3],[2],[],[1,3]]\n}"),
              std::string::npos);
}

// Without a threading the JSON has none and reads back without one; the WIF keeps its straight
// draw over the 24 knives.
TEST(Threading, AProgramWithoutOneWritesNoneToJsonAndAStraightDrawToWif) {
    const std::string json = Write(EProgramFormat::Json, TwoPickProgram({}));
    EXPECT_EQ(json.find("threading"), std::string::npos);
    CWeaveDoc back;
    CReason error;
    ASSERT_TRUE(Read(EProgramFormat::Json, json, back, error)) << error.Text(CoreLanguage());
    EXPECT_TRUE(back.m_wifThreading.empty());
    EXPECT_NE(Write(EProgramFormat::Wif, TwoPickProgram({})).find("Threads=24\r\n"),
              std::string::npos);
}

// A draft whose threading names only ends beyond its Threads draws no end: its WIF copy has the
// straight draw instead of an empty [THREADING], and reads back.
TEST(Threading, AThreadingThatDrawsNoEndIsWrittenAsAStraightDraw) {
    const std::string draft = "[WIF]\nVersion=1.1\n[CONTENTS]\nWEAVING=true\nWARP=true\n"
                              "THREADING=true\nLIFTPLAN=true\n[WEAVING]\nShafts=24\n"
                              "[WARP]\nThreads=2\n[THREADING]\n11=1\n12=2\n[LIFTPLAN]\n1=1\n2=2\n";
    CWeaveDoc doc;
    CReason error;
    ASSERT_TRUE(Read(EProgramFormat::Wif, draft, doc, error)) << error.Text(CoreLanguage());
    EXPECT_EQ(doc.m_wifThreading, (std::vector<std::uint32_t>{0, 0}));
    const std::string copy = Write(EProgramFormat::Wif, doc);
    EXPECT_NE(copy.find("[WARP]\r\nThreads=24\r\n"), std::string::npos) << copy;
    CWeaveDoc back;
    ASSERT_TRUE(Read(EProgramFormat::Wif, copy, back, error)) << error.Text(CoreLanguage());
    EXPECT_EQ(back.m_loopBodies, doc.m_loopBodies);
}

// A threading of another form refuses the file, and the document is left empty.
TEST(Threading, AJsonThreadingOfAnotherFormIsRefused) {
    const std::string program = Write(EProgramFormat::Json, TwoPickProgram({}));
    for (const char* threading :
         {"3", "[1]", "[[0]]", "[[25]]", "[[1.5]]", "[[-1]]", "[[\"1\"]]"}) {
        std::string text = program;
        text.insert(text.rfind('}'), std::string(",\"threading\": ") + threading + "\n");
        CWeaveDoc doc;
        CReason error;
        EXPECT_FALSE(Read(EProgramFormat::Json, text, doc, error)) << threading;
        EXPECT_EQ(error.Text(CoreLanguage()),
                  "\"threading\" must be an array with, for each end, an array of its "
                  "shafts (1 to 24)")
            << threading;
        EXPECT_TRUE(doc.m_loopBodies.empty() && doc.m_wifThreading.empty()) << threading;
    }
}

} // namespace
