/*
 * Checks crash-recovery copies through their whole life: one object claims a name in a folder and
 * writes a document there, its destruction stands for the editor's end, and a search then hands
 * the copy to another owner, which reads, keeps or deletes it. The fixture gives the tests a
 * folder of their own, and its LeaveCopy runs the path from claim to search so that a test can
 * start with a found copy. Lifetimes carry the meaning here: as long as the claiming or finding
 * object exists, further searches pass its copy by.
 */
#include "doc/coretexts.h"
#include "doc/recovery.h"
#include "doc/safefile.h"
#include "programbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, so the next call
    // already sees the whole file. Binary mode keeps the bytes as given on every platform.
    std::ofstream(path, std::ios::binary) << text;
}

// The contents cover a loop count, a channel and a value column, plus a second loop body left as
// constructed, so a copy that drops one of these no longer gives the same image.
CWeaveDoc SampleDoc(const fs::path& path) {
    CWeaveDoc doc;
    CLoopBody body;
    body.m_nLoopCount = 7;
    body.SetPickCount(3);
    body.GetPick(0).m_data[2] = 1;
    body.GetPick(2).m_data[CPickRow::kTakeUp] = 55;
    doc.AppendLoopBody(body);
    doc.AppendLoopBody(CLoopBody{});
    doc.SetPathName(path);
    doc.SetModified(true);
    return doc;
}

class Recovery : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() /
                   ("tessara_recovery_test_" + std::string(test->name()) + "_" +
                    std::to_string(testing::UnitTest::GetInstance()->random_seed())) /
                   "recovery";
        // Clears what an earlier run under the same name left. The folder itself is not created
        // here, so the tests also show that Claim creates it.
        fs::remove_all(m_folder.parent_path());
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that has passed.
        fs::remove_all(m_folder.parent_path(), ignored);
    }

    // The names in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code ec;
        // Errors end the loop instead of throwing: for a folder that does not exist the list is
        // simply empty.
        for (fs::directory_iterator entry(m_folder, ec), end; !ec && entry != end;
             entry.increment(ec))
            names.push_back(entry->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A copy of `doc` that an editor which is gone left behind.
    CRecoveryCopy LeaveCopy(const CWeaveDoc& doc,
                            const std::string& time = "2027-01-05T03:00:00Z") {
        std::unique_ptr<CRecoveryCopy> editor = CRecoveryCopy::Claim(m_folder);
        EXPECT_NE(editor, nullptr);
        // Write's result tests as true on failure, hence EXPECT_FALSE. An untitled document has no
        // path, so the name shown in its title is passed in its place.
        EXPECT_FALSE(
            editor->Write(doc, doc.IsUntitled() ? fs::path(u8"未命名2") : doc.GetPathName(), time));
        // Taken before the reset, because it is the key by which the copy is recognised among
        // those the search returns.
        const fs::path image = editor->GetImagePath();
        editor.reset(); // the lock goes with the process, the files stay
        std::vector<CRecoveryCopy> left = FindLeftCopies(m_folder);
        // Other copies that the search found are let go when the vector is destroyed; the wanted
        // one is moved out and stays held by the caller.
        for (CRecoveryCopy& copy : left)
            if (copy.GetImagePath() == image)
                return std::move(copy);
        // gtest's ASSERT macros need a function returning void, so the failure is recorded by hand
        // and an object that stands for no copy is returned.
        ADD_FAILURE() << "the copy was not found";
        return CRecoveryCopy(m_folder, "missing", nullptr);
    }

    fs::path m_folder;
};

// Image and sidecar together must restore the document: the image holds the program, while path,
// title name, time and threading are things that the image comparison alone would not show.
TEST_F(Recovery, ACopyReadsBackAsTheDocumentItWasWrittenFrom) {
    struct SCase {
        const char* what;
        fs::path path;
        std::vector<std::uint32_t> threading;
        fs::path name; // the title's name, as the sidecar keeps it for the question
    };
    std::vector<SCase> cases = {
        {"titled", fs::path(u8"/home/mill/斜纹 2.heb"), {}, fs::path(u8"/home/mill/斜纹 2.heb")},
        {"untitled, with a WIF threading", fs::path(), {1, 2, 0, 0xFFFFFF}, fs::path(u8"未命名2")},
    };
#ifndef _WIN32
    // Bytes that are no UTF-8 name the file all the same.
    cases.push_back({"a name of bytes",
                     fs::path("/srv/\xff programme.heb"),
                     {},
                     fs::path(u8"/srv/\uFFFD programme.heb")});
#endif
    // Each round discards its copy at the end, so the folder check after the loop covers the files
    // of all rounds, lock files included.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CWeaveDoc doc = SampleDoc(c.path);
        doc.m_wifThreading = c.threading;
        CRecoveryCopy copy = LeaveCopy(doc, "2027-01-05T03:04:05Z");
        EXPECT_EQ(Contents(copy.GetImagePath()), ImageOf(doc)) << "the image is a .heb file";

        CWeaveDoc read;
        SRecoveryInfo info;
        CReason reason;
        ASSERT_TRUE(copy.Read(read, info, reason)) << reason.Text(ELanguage::kEnglish);
        EXPECT_EQ(ImageOf(read), ImageOf(doc));
        // native() compares the exact characters of the path. Comparing the path objects would go
        // element by element and overlook differences such as a doubled separator.
        EXPECT_EQ(read.GetPathName().native(), c.path.native());
        EXPECT_EQ(info.path.native(), c.path.native());
        EXPECT_EQ(info.displayName, c.name);
        EXPECT_EQ(info.time, "2027-01-05T03:04:05Z");
        EXPECT_EQ(read.m_wifThreading, c.threading);
        EXPECT_TRUE(read.IsModified()) << "the edits are still unsaved";
        copy.Discard();
    }
    EXPECT_TRUE(Files().empty()) << "Discard leaves nothing";
}

// Two editors, one of them gone: only the copy of the one that is gone is offered, once.
TEST_F(Recovery, OnlyCopiesOfEditorsThatAreGoneAreFound) {
    // Held to the end of the test, so every later search runs beside a living editor and must
    // leave its copy out.
    const std::unique_ptr<CRecoveryCopy> running = CRecoveryCopy::Claim(m_folder);
    ASSERT_NE(running, nullptr);
#ifndef _WIN32
    // Mode 0700 exactly: the owner has all rights, group and others none.
    EXPECT_EQ(fs::status(m_folder).permissions() & fs::perms::all, fs::perms::owner_all)
        << "the user's programs are the user's";
#endif
    ASSERT_FALSE(running->Write(SampleDoc("/a.heb"), "/a.heb", "2027-01-05T03:00:00Z"));
    EXPECT_TRUE(FindLeftCopies(m_folder).empty()) << "a running editor's copy is its own";

    std::unique_ptr<CRecoveryCopy> killed = CRecoveryCopy::Claim(m_folder);
    ASSERT_NE(killed, nullptr);
    EXPECT_NE(killed->GetImagePath(), running->GetImagePath())
        << "each editor has names of its own";
    ASSERT_FALSE(killed->Write(SampleDoc("/b.heb"), "/b.heb", "2027-01-05T03:00:00Z"));
    const fs::path killedImage = killed->GetImagePath();
    killed.reset();

    // The vector owns what was found. While it lives the second search below returns nothing, and
    // clearing it makes the same copy available again without touching its files.
    std::vector<CRecoveryCopy> left = FindLeftCopies(m_folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].GetImagePath(), killedImage);
    EXPECT_TRUE(FindLeftCopies(m_folder).empty()) << "offered by one editor at a time";

    // A new editor takes a name of its own, never the left copy's.
    const std::unique_ptr<CRecoveryCopy> next = CRecoveryCopy::Claim(m_folder);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetImagePath(), killedImage);
    left.clear();
    EXPECT_EQ(FindLeftCopies(m_folder).size(), 1u) << "a copy not answered stays for later";
}

TEST_F(Recovery, RemovingTakesTheFilesAndWhatAKilledWriteLeft) {
    {
        // The block ends the copy's life before the search that follows; while it was held, that
        // search would have skipped it and its lock file would have stayed.
        const CRecoveryCopy copy = LeaveCopy(SampleDoc("/a.heb"));
        // A write killed half-way: the temporary file of a save beside the image.
        const fs::path temporary =
            m_folder / ("." + copy.GetImagePath().filename().string() + ".0123456789abcdef.tmp");
        WriteText(temporary, "half");
        copy.Remove();
        EXPECT_FALSE(fs::exists(copy.GetImagePath()));
        EXPECT_FALSE(fs::exists(copy.GetSidecarPath()));
        EXPECT_FALSE(fs::exists(temporary));
    }
    EXPECT_TRUE(FindLeftCopies(m_folder).empty());
    EXPECT_TRUE(Files().empty()) << "a lock file without a copy is removed by the next search";

    // The running editor's copy goes when its changes are saved or dropped, and it may be
    // written again.
    const std::unique_ptr<CRecoveryCopy> running = CRecoveryCopy::Claim(m_folder);
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->Write(SampleDoc("/a.heb"), "/a.heb", "2027-01-05T03:00:00Z"));
    running->Remove();
    EXPECT_FALSE(fs::exists(running->GetImagePath()));
    EXPECT_FALSE(fs::exists(running->GetSidecarPath()));
    // Remove deletes the files but not the claim: the same object writes again under the same
    // name.
    EXPECT_FALSE(running->Write(SampleDoc("/a.heb"), "/a.heb", "2027-01-05T03:00:09Z"));
    EXPECT_TRUE(fs::exists(running->GetImagePath()));
}

TEST_F(Recovery, ADamagedCopyIsRefusedWithTheReasonAndTheFile) {
    const CWeaveDoc doc = SampleDoc("/a.heb");
    const Bytes image = ImageOf(doc);
    // One kind of damage per case. An empty sidecar text leaves the written sidecar alone, and a
    // size of 0 deletes the image rather than truncating it to nothing. aboutImage tells which of
    // the two files the reason must name.
    struct SCase {
        const char* what;
        std::string sidecar; // empty: as written
        std::size_t imageBytes;
        bool aboutImage;
        const texts::SCoreText& reason;
    };
    // Two limits appear as numbers: the path units 47, 0 are a slash followed by a NUL, and
    // 16777216 is 2^24, one more than 0xFFFFFF, the mask of all 24 knives that reads back in the
    // test above.
    const SCase cases[] = {
        {"sidecar no JSON", "{\"path\": \"/a.heb\", ", image.size(), false,
         texts::kRecoveryBadSidecar},
        {"sidecar without its time", R"({"path": "/a.heb", "name": "/a.heb"})", image.size(), false,
         texts::kRecoveryBadSidecar},
        {"sidecar with a path of a NUL", R"({"pathUnits": [47, 0], "name": "x", "time": "t"})",
         image.size(), false, texts::kRecoveryBadSidecar},
        {"threading beyond the knives",
         R"({"path": "", "name": "x", "time": "t", "threading": [16777216]})", image.size(), false,
         texts::kRecoveryBadSidecar},
        {"image cut short", "", image.size() - 3, true, texts::kImageTruncatedPickData},
        {"image missing", "", 0, true, texts::kFileNoSuchFile},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRecoveryCopy copy = LeaveCopy(doc);
        if (!c.sidecar.empty())
            WriteText(copy.GetSidecarPath(), c.sidecar);
        if (c.imageBytes == 0)
            fs::remove(copy.GetImagePath());
        else
            fs::resize_file(copy.GetImagePath(), c.imageBytes);
        // Starts as another document with a path of its own, so a failed Read that had already set
        // the path would show.
        CWeaveDoc read = SampleDoc("/untouched.heb");
        SRecoveryInfo info;
        CReason reason;
        EXPECT_FALSE(copy.Read(read, info, reason));
        const fs::path file = c.aboutImage ? copy.GetImagePath() : copy.GetSidecarPath();
        EXPECT_EQ(reason.Text(ELanguage::kEnglish),
                  ReasonAbout(PathText(file), c.reason).Text(ELanguage::kEnglish));
        EXPECT_EQ(read.GetPathName(), fs::path("/untouched.heb")) << "nothing half read";
        copy.Discard();
    }
}

#ifndef _WIN32
TEST_F(Recovery, TheFolderIsBesideTheDownloadLog) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned;
    // afterwards the pointer only tells whether the variable was set at all.
    const std::string saved = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(RecoveryFolder(), fs::path("/srv/data/Tessara/recovery"));
    if (xdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
#endif

} // namespace
