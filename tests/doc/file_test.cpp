#include "doc/weavedoc.h"
#include "doc/widetext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

CWeaveDoc SampleDoc(int loopCount) {
    CWeaveDoc doc;
    CLoopBody body;
    body.m_nLoopCount = loopCount;
    body.SetPickCount(4);
    body.GetPick(1).m_data[3] = 1;
    body.GetPick(2).m_data[CPickRow::kLetOff] = 77;
    doc.AppendLoopBody(body);
    doc.AppendLoopBody(CLoopBody{});
    return doc;
}

Bytes ImageOf(const CWeaveDoc& doc) {
    Bytes image;
    doc.WriteImage(image);
    return image;
}

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tessara_file_test_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    std::wstring Path(const std::wstring& name) const {
        return Utf8ToWide((m_dir / WidePath(name)).string());
    }

    static Bytes Contents(const std::wstring& path) {
        std::ifstream in(WidePath(path), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::wstring& path, const Bytes& bytes) {
        std::ofstream out(WidePath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Root may write anything, so permission tests only mean something for other users.
    static bool PermissionsAreEnforced(const fs::path& readOnlyFile) {
        return !std::ofstream(readOnlyFile, std::ios::app);
    }

    fs::path m_dir;
};

TEST_F(ProgramFile, SaveAndLoadRoundTrip) {
    const std::wstring path = Path(L"斜纹 程序.heb");
    const CWeaveDoc source = SampleDoc(3);
    ASSERT_TRUE(source.SaveFile(path));
    EXPECT_EQ(Contents(path), ImageOf(source));
    EXPECT_TRUE(source.IsUntitled()); // saving leaves path and flag to the caller

    CWeaveDoc doc;
    doc.m_nInitWeiCount = 9;
    ASSERT_TRUE(doc.LoadFile(path));
    EXPECT_EQ(doc.m_loopBodies, source.m_loopBodies);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nInitWeiCount, 20);
    EXPECT_EQ(Names(), std::vector<std::string>{"斜纹 程序.heb"});
}

TEST_F(ProgramFile, LoadFailuresThatLeaveTheDocumentAlone) {
    Write(Path(L"empty.heb"), {});
    fs::create_directory(m_dir / "folder.heb");
    struct Case {
        std::wstring name;
        EImageError why;
    };
    const Case cases[] = {
        {L"missing.heb", EImageError::CannotOpen},
        {L"empty.heb", EImageError::EmptyFile},
        {L"folder.heb", EImageError::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        CWeaveDoc doc = SampleDoc(2);
        doc.SetPathName(L"/old.heb");
        EImageError why = EImageError::None;
        EXPECT_FALSE(doc.LoadFile(Path(c.name), &why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(doc.m_loopBodies, SampleDoc(2).m_loopBodies);
        EXPECT_EQ(doc.GetPathName(), L"/old.heb");
    }
}

TEST_F(ProgramFile, LoadOfADamagedFileLeavesTheDocumentEmptyAndUntitled) {
    Bytes image = ImageOf(SampleDoc(1));
    image[40] ^= 1;
    Write(Path(L"bad.heb"), image);
    CWeaveDoc doc = SampleDoc(2);
    EImageError why = EImageError::None;
    EXPECT_FALSE(doc.LoadFile(Path(L"bad.heb"), &why));
    EXPECT_EQ(why, EImageError::ChecksumMismatch);
    EXPECT_EQ(doc.GetLoopBodyCount(), 0);
    EXPECT_TRUE(doc.IsUntitled());
}

TEST_F(ProgramFile, SaveReplacesTheFileAndKeepsItsPermissions) {
    const std::wstring path = Path(L"twill.heb");
    Write(path, Bytes(5000, 0xEE));
    fs::permissions(WidePath(path),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SampleDoc(5).SaveFile(path));
    EXPECT_EQ(Contents(path), ImageOf(SampleDoc(5))); // shorter than before: nothing left over
#ifndef _WIN32 // Windows files have a read-only attribute, no owner and group bits
    EXPECT_EQ(fs::status(WidePath(path)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    EXPECT_EQ(Names(), std::vector<std::string>{"twill.heb"});
}

TEST_F(ProgramFile, SaveThroughALinkUpdatesTheLinkedFile) {
    const std::wstring real = Path(L"real.heb");
    Write(real, {1, 2, 3});
    std::error_code error;
    fs::create_symlink(WidePath(real), m_dir / "link.heb", error);
    if (error)
        GTEST_SKIP() << "this user may not create links: " << error.message();
    ASSERT_TRUE(SampleDoc(1).SaveFile(Path(L"link.heb")));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.heb"));
    EXPECT_EQ(Contents(real), ImageOf(SampleDoc(1)));
}

TEST_F(ProgramFile, FailedSavesLeaveNothingBehind) {
    fs::create_directory(m_dir / "folder.heb");
    for (const std::wstring name : {L"no such folder/a.heb", L"folder.heb", L""}) {
        SCOPED_TRACE(WideToUtf8(name));
        EXPECT_FALSE(SampleDoc(1).SaveFile(name.empty() ? name : Path(name)));
        EXPECT_EQ(Names(), std::vector<std::string>{"folder.heb"});
        EXPECT_TRUE(fs::is_empty(m_dir / "folder.heb"));
    }
}

TEST_F(ProgramFile, SaveOverAReadOnlyFileFailsAndKeepsIt) {
    const std::wstring path = Path(L"locked.heb");
    const Bytes old = ImageOf(SampleDoc(9));
    Write(path, old);
    fs::permissions(WidePath(path), fs::perms::owner_read | fs::perms::group_read);
    if (!PermissionsAreEnforced(WidePath(path)))
        GTEST_SKIP() << "this user may write read-only files";
    EXPECT_FALSE(SampleDoc(1).SaveFile(path));
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"locked.heb"});
}

TEST_F(ProgramFile, SaveIntoAFolderWithoutWriteAccessFailsAndKeepsTheFile) {
    const std::wstring path = Path(L"kept.heb");
    const Bytes old = ImageOf(SampleDoc(9));
    Write(path, old);
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (!PermissionsAreEnforced(m_dir / "probe.heb"))
        GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_FALSE(SampleDoc(1).SaveFile(path));
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.heb"});
}

#ifndef _WIN32
// A disk that fills up during the write: the file size limit makes the write fail part way,
// as a full disk or a removed medium would, and that works for root too.
TEST_F(ProgramFile, SaveThatRunsOutOfSpaceFailsAndKeepsTheOldFile) {
    const std::wstring path = Path(L"full.heb");
    const Bytes old = ImageOf(SampleDoc(9));
    Write(path, old);
    CWeaveDoc big;
    CLoopBody body;
    body.SetPickCount(100000); // an 800 kB image
    big.AppendLoopBody(body);

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = big.SaveFile(path);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"full.heb"});
}
#endif

} // namespace
