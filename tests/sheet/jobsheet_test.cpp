// The job sheet of tessara-cli sheet: the text of its PDF, as pdftotext reads it, holds what the
// mill reads off the sheet.
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "doc/programidentity.h"
#include "doc/weavedoc.h"
#include "sheet/offscreensheet.h"

namespace {

namespace fs = std::filesystem;

// One loop body of the test program: `picks` rows, woven `loopCount` times, so it adds picks ×
// loopCount to the total.
struct SBody {
    int picks;
    int loopCount;
};

// A program of these loop bodies, saved into `folder`.
fs::path SaveProgram(const QTemporaryDir& folder, const std::vector<SBody>& bodies,
                     std::string& identity) {
    CWeaveDoc doc;
    for (const SBody& b : bodies) {
        CLoopBody body;
        body.SetPickCount(b.picks);
        body.m_nLoopCount = b.loopCount;
        // Pick p lifts the single cell p % 8, so no pick is blank: picks 0 to 7 lift cells 0 to 7,
        // and a ninth would lift cell 0 again.
        for (int p = 0; p < b.picks; ++p)
            body.GetPick(p).m_data[static_cast<std::size_t>(p % 8)] = 1;
        doc.AppendLoopBody(body);
    }
    const fs::path path = fs::path(folder.path().toStdString()) / "program.heb";
    EXPECT_TRUE(doc.SaveFile(path));
    // The identity comes from the document in memory, while the sheet is made from the saved file,
    // so finding it in the PDF also shows that saving and loading keep it.
    identity = FormatIdentity(ProgramIdentity(doc));
    return path;
}

// tessara-cli sheet FILE -o OUT.pdf [OPTIONS]; the PDF's text with every run of blanks as one
// space.
std::string SheetText(const fs::path& program, std::vector<std::string> options = {}) {
    // The writer has to be installed before the command runs, as RunTessaraCli is given no writer
    // of its own.
    SetJobSheetWriter(&OffscreenJobSheetPdf);
    const fs::path pdf = program.parent_path() / "sheet.pdf";
    std::vector<std::string> args = {"sheet", program.string(), "-o", pdf.string()};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(RunTessaraCli(args), 0);
    std::string text;
    // -layout keeps the cells of a table row on one text line, which the row patterns in the tests
    // rely on; the final "-" sends the text to the pipe.
    if (FILE* pipe = popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        EXPECT_EQ(pclose(pipe), 0) << "pdftotext (poppler-utils) failed";
    }
    std::string collapsed;
    // Only blanks are collapsed. Line breaks stay, so a pattern such as "\n1 4 1 4\n" matches a
    // whole row and not a piece of a longer one.
    for (char c : text)
        if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
            collapsed += c;
    return collapsed;
}

// A row reads number, picks, loop count, product: 4 × 1 = 4, 8 × 40 = 320 and 3 × 7 = 21, which
// add up to 345.
TEST(JobSheet, ThePdfHoldsTheIdentityEveryLoopBodyTheTotalAndTheSmallestChip) {
    const QTemporaryDir folder;
    std::string identity;
    const fs::path program = SaveProgram(folder, {{4, 1}, {8, 40}, {3, 7}}, identity);
    const std::string text = SheetText(program);
    for (const std::string& expected :
         {identity, std::string("program.heb"), std::string("\n1 4 1 4\n"),
          std::string("\n2 8 40 320\n"), std::string("\n3 3 7 21\n"), std::string("345\n"),
          std::string("24C02"), std::string("第 1 页，共 1 页")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // Without loom options no setup is printed; with them it is.
    EXPECT_EQ(text.find("综框"), std::string::npos);
    EXPECT_NE(SheetText(program, {"--shafts", "8"}).find("综框 8 页"), std::string::npos);
}

// 120 loop bodies of 2 picks woven 3 times give 6 each and 720 in all; the last row must survive
// the page breaks.
TEST(JobSheet, ALongTableGoesOnOnFurtherPages) {
    const QTemporaryDir folder;
    std::string identity;
    const fs::path program = SaveProgram(folder, std::vector<SBody>(120, {2, 3}), identity);
    const std::string text = SheetText(program);
    EXPECT_NE(text.find("\n120 2 3 6\n"), std::string::npos);
    EXPECT_NE(text.find("720\n"), std::string::npos);
    EXPECT_NE(text.find("第 3 页，共 3 页"), std::string::npos) << text;
    EXPECT_EQ(text.find("第 4 页"), std::string::npos);
}

} // namespace
