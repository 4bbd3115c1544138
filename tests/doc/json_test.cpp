// The JSON reader: what it refuses, with which reason, and what it reads.
#include "doc/jsonreaders.h"
#include "doc/programformat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What one read leaves behind. The document is kept after a refusal too, so that a test can check
// that no half-read loop body stays in it.
struct ReadResult {
    bool ok;
    std::string error;
    CWeaveDoc doc;
};

// Sends the text through the reader registered for the JSON format, not through the scan or the
// parser directly. The view carries its length, so a NUL byte inside the text reaches the reader
// instead of ending it. The bytes are only looked at, never copied here, and have to live until
// the call returns.
ReadResult ReadJson(std::string_view text) {
    ReadResult result{false, {}, {}};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    CReason why;
    result.ok = GetProgramFormat(EProgramFormat::Json)
                    .Read(std::span<const std::uint8_t>(bytes, text.size()), result.doc, why);
    // The reason is put into words in the current core language. The tests compare it with English
    // sentences, so they hold only while that language is English. After a successful read it has
    // to come out empty.
    result.error = why.Text(CoreLanguage());
    return result;
}

// A valid pick to splice into larger texts. Its first and last channels are set and its values all
// differ, and ReadsEveryCellAndTheLastOfRepeatedKeys expects exactly these cells, so a change here
// has to be made there as well.
const std::string kPick =
    R"({"channels": "1000000000000000000000000000000000000001", "values": [1, 2, 3]})";

// Syntax errors name the byte where the parser stopped, counted from 1, wherever they are and
// whatever structure came before them; a number too large for a double is one as well, at its
// last digit.
TEST(JsonReader, InvalidJsonNamesItsByte) {
    using namespace std::string_literals;
    // The texts are std::string, and those with a NUL carry the s suffix, because a plain literal
    // would be cut at the NUL. Input that merely ends too early is reported one past its last
    // byte: the first text has 16 bytes, so the error names byte 17. In the third, the last digit
    // of 1e309 is byte 11.
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {R"({"loopBodies": [)", "not valid JSON (at byte 17)"},
        {R"({"loopBodies":[],"x":1e309})", "not valid JSON (at byte 26)"},
        {R"({"x":[1e309],"loopBodies":[]})", "not valid JSON (at byte 11)"},
        {R"({"loopBodies":[{"loopCount":1e400,"picks":[]}]})", "not valid JSON (at byte 33)"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[{"values":[-1e999]}]}]})",
         "not valid JSON (at byte 56)"},
        {R"([1e309])", "not valid JSON (at byte 6)"},
        {R"({"loopBodies": [7, {]})", "not valid JSON (at byte 21)"},
        {R"({"loopBodies": []} x)", "not valid JSON (at byte 20)"},
        // The parser takes a NUL byte for the end of the input; what follows it is refused.
        {"{\"loopBodies\":[]}\0garbage"s, "not valid JSON (at byte 18)"},
        {"{\"loopBodies\":[]}\0"s, "not valid JSON (at byte 18)"},
        {"{\"loopBodies\":[\0]}"s, "not valid JSON (at byte 16)"},
        {"{\"loopBodies\":[], \"a\": \"\0\"}"s, "not valid JSON (at byte 25)"},
        {"", "not valid JSON (at byte 1)"},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadJson(c.json);
        EXPECT_FALSE(r.ok) << c.json;
        EXPECT_EQ(r.error, c.error) << c.json;
        // A refused text leaves the document empty, even where whole loop bodies stood before the
        // error.
        EXPECT_EQ(r.doc.GetLoopBodyCount(), 0) << c.json;
    }
}

// Keys come in any order and a later key of a name replaces an earlier one; the loop count is
// checked before the picks, the channels before the values, the first wrong body and pick win.
TEST(JsonReader, StructureIsCheckedInAFixedOrderWhateverTheKeyOrder) {
    // Most texts hold more than one mistake or a repeated key, so the expected message shows which
    // check comes first. In the first, the pick 1 is wrong too and stands earlier, yet the loop
    // count of -1 is reported. Loop bodies and picks are counted from 1 in the messages. A value
    // that a later key replaces is not checked at all: [7] followed by [] is accepted. Names such
    // as "loopBodies" count only at their own level, not inside an unknown key.
    const struct {
        std::string json;
        std::string error; // empty: accepted
    } cases[] = {
        {R"({"loopBodies":[{"picks":[1],"loopCount":-1}]})",
         "loop body 1: \"loopCount\" must be an integer from 0 to 4294967295"},
        {R"({"loopBodies":[{"picks":7,"loopCount":2}]})",
         "loop body 1: \"picks\" must be an array"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[{"values":[],"channels":"x"}]}]})",
         "loop body 1, pick 1: \"channels\" must be a string of 40 characters, each 0 or 1"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[)" + kPick +
             R"(,{"channels":"1","values":[]},7]},
            {"loopCount":1,"picks":[7]}]})",
         "loop body 1, pick 2: \"channels\" must be a string of 40 characters, each 0 or 1"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[)" + kPick + "," + kPick +
             R"(]},{"loopCount":1,"picks":[)" + kPick + ",[]]}]}",
         "loop body 2, pick 2: must be an object with \"channels\" and \"values\""},
        {R"({"loopBodies":[{"loopCount":1,"picks":[{"channels":"0000000000000000000000000000000000000000",
            "values":[0,[1],0]}]}]})",
         "loop body 1, pick 1: \"values\" must be 3 integers from 0 to 255 (raising, take-up, "
         "let-off)"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[{"channels":"0000000000000000000000000000000000000000",
            "values":[0,1,2,3]}]}]})",
         "loop body 1, pick 1: \"values\" must be 3 integers from 0 to 255 (raising, take-up, "
         "let-off)"},
        {R"({"loopBodies":[{"loopCount":1,"picks":[]}, null]})",
         "loop body 2: must be an object with \"loopCount\" and \"picks\""},
        {R"({"loopBodies":[]})", ""},
        {R"({"loopBodies":5,"loopBodies":[]})", ""},
        {R"({"loopBodies":[],"loopBodies":5})", "expected an object with a \"loopBodies\" array"},
        {R"({"loopBodies":[7],"loopBodies":[]})", ""},
        {R"({"loopBodies":[{"loopCount":"1","picks":[7],"picks":[],"loopCount":1}]})", ""},
        {R"({"x":{"loopBodies":7},"loopBodies":[{"loopCount":1,"picks":[],"y":[[{"picks":1}]]}],
            "z":[{"loopBodies":[]}]})",
         ""},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadJson(c.json);
        // An empty expected error stands for acceptance, so the next check also proves that a
        // successful read reports no reason.
        EXPECT_EQ(r.ok, c.error.empty()) << c.json;
        EXPECT_EQ(r.error, c.error) << c.json;
    }
}

// The second pick gives its values twice, and [4,5,6] has to win over [9,9,9]. The [7] inside
// "extra" belongs to another object and must not touch them.
TEST(JsonReader, ReadsEveryCellAndTheLastOfRepeatedKeys) {
    const ReadResult r = ReadJson(
        R"({"loopBodies":[
        {"picks":[)" +
        kPick + R"(, {"values":[9,9,9],"channels":"0000000000000000000000000000000000000000",
            "values":[4,5,6],"extra":{"values":[7]}}],"loopCount":4294967295},
        {"loopCount":3,"picks":[]}]})");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.doc.GetLoopBodyCount(), 2);
    const CLoopBody& first = r.doc.GetLoopBody(0);
    // The count is held as a signed 32-bit number, where 4294967295 appears as -1. The cast brings
    // back the value that was written in the text.
    EXPECT_EQ(static_cast<std::uint32_t>(first.m_nLoopCount), 4294967295u);
    ASSERT_EQ(first.GetPickCount(), 2);
    CPickRow expected;
    // Channel characters 1 to 40 go to cells 0 to 39, so the two ones of kPick land in the first
    // and the last of these. Whole rows are compared below, which also proves that the cells not
    // set here are 0.
    expected.m_data[0] = expected.m_data[39] = 1;
    expected.m_data[CPickRow::kRaising] = 1;
    expected.m_data[CPickRow::kTakeUp] = 2;
    expected.m_data[CPickRow::kLetOff] = 3;
    EXPECT_EQ(first.GetPick(0), expected);
    // Starts from a blank row again; otherwise cells 0 and 39 would still be 1 from the first
    // pick.
    expected = CPickRow();
    expected.m_data[CPickRow::kRaising] = 4;
    expected.m_data[CPickRow::kTakeUp] = 5;
    expected.m_data[CPickRow::kLetOff] = 6;
    EXPECT_EQ(first.GetPick(1), expected);
    EXPECT_EQ(r.doc.GetLoopBody(1).m_nLoopCount, 3);
    EXPECT_EQ(r.doc.GetLoopBody(1).GetPickCount(), 0);
}

// Only a view: the text has to outlive the span. The cases below keep their strings in an array
// for that reason.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The scan takes what the format writes, in any key order and with any blanks, and leaves every
// other form to the parser; where both read a text, they read the same program.
TEST(JsonReader, TheScanTakesTheWrittenFormAndLeavesTheRestToTheParser) {
    // First the round trip: what the format writes has to be taken by the scan itself, without
    // help from the parser, and give the same loop bodies.
    CWeaveDoc program;
    CLoopBody body;
    // The largest loop count, stored as -1. The comparison after the scan holds only if the writer
    // and the scan both treat it as unsigned.
    body.m_nLoopCount = static_cast<std::int32_t>(4294967295u);
    body.SetPickCount(2);
    body.GetPick(1).m_data[7] = body.GetPick(1).m_data[CPickRow::kLetOff] = 1;
    program.AppendLoopBody(body);
    // A loop body without picks, so that an empty array is part of the round trip too.
    program.AppendLoopBody(CLoopBody{});
    std::vector<std::uint8_t> written;
    CReason error;
    ASSERT_TRUE(GetProgramFormat(EProgramFormat::Json).Write(program, written, error));
    CWeaveDoc scanned;
    ASSERT_TRUE(ReadWrittenJson(written, scanned));
    EXPECT_EQ(scanned.m_loopBodies, program.m_loopBodies);

    const std::string channels = R"("channels": "0100000000000000000000000000000000000001")";
    // Wraps one pick in an otherwise well-formed program, so that only the pick can decide whether
    // the scan takes the text.
    const auto withPick = [&](const std::string& pick) {
        return R"({"loopBodies": [{"loopCount": 3, "picks": [)" + pick + "]}]}";
    };
    // The flag tells whether the scan takes the text, not whether the text is valid: with an
    // unknown key "comment" the scan gives up, while the parser reads the program. "totalPicks" is
    // taken with 19 digits and left to the parser with 20. Its value is not compared with the
    // picks, since 1234567890123456789 passes beside a loop count of 0.
    const struct {
        std::string json;
        bool scanned;
    } cases[] = {
        {" \r\n\t{ \"loopBodies\" : [ ] } \n", true},
        {R"({"loopBodies": [{"picks": [{"values": [1, 20, 255], )" + channels +
             R"(}], "loopCount": 0}], "totalPicks": 12345678901234567890})",
         false},
        {R"({"loopBodies": [{"picks": [{"values": [1, 20, 255], )" + channels +
             R"(}], "loopCount": 0}], "totalPicks": 1234567890123456789})",
         true},
        {R"({"totalPicks": 0, "loopBodies": [], "loopBodies": []})", false},
        {R"({"loopBodies": [], "comment": "x"})", false},
        {R"({"loop\u0042odies": []})", false},
        {"\xEF\xBB\xBF{\"loopBodies\": []}", false},
        {R"({"loopBodies": []}  x)", false},
        {withPick("{" + channels + R"(, "values": [0, 0, 0]})"), true},
        {withPick("{" + channels + R"(, "values": [0, 0, 01]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, 1.0]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, 1e0]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, 256]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, -0]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, 0, 0]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0]})"), false},
        {withPick("{" + channels + R"(, "values": [0, 0, 0], "values": [0, 0, 0]})"), false},
        {withPick(
             R"({"channels": "0100000000000000000000000000000000000002", "values": [0, 0, 0]})"),
         false},
        {withPick(
             R"({"channels": "010000000000000000000000000000000000000", "values": [0, 0, 0]})"),
         false},
    };
    for (const auto& c : cases) {
        CWeaveDoc fast;
        EXPECT_EQ(ReadWrittenJson(Bytes(c.json), fast), c.scanned) << c.json;
        // The same text now goes through the format's reader and then through the parser alone.
        // Both have to agree on the verdict and the loop bodies, so a text gives the same program
        // whichever way it is read.
        const ReadResult r = ReadJson(c.json);
        CWeaveDoc parsed;
        EXPECT_EQ(ReadAnyJson(Bytes(c.json), parsed, error), r.ok) << c.json;
        EXPECT_EQ(parsed.m_loopBodies, r.doc.m_loopBodies) << c.json;
        // A scan that gives up must leave nothing behind. With the values [0, 0, 01] it has
        // already passed the channels and two numbers before it meets the form it does not take.
        if (c.scanned)
            EXPECT_EQ(fast.m_loopBodies, r.doc.m_loopBodies) << c.json;
        else
            EXPECT_EQ(fast.GetLoopBodyCount(), 0) << c.json;
    }
}

} // namespace
