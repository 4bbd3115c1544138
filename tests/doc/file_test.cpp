#include "doc/programformat.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "programbytes.h"
#include "savefaults.h"

#include "heldsave.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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

CWeaveDoc LongDoc(int picks) {
    CWeaveDoc doc;
    CLoopBody body;
    body.SetPickCount(picks);
    doc.AppendLoopBody(body);
    return doc;
}

// Errors compared by what they mean: the system's codes equal the generic ones.
std::error_condition Condition(const std::error_code& error) {
    return error ? error.default_error_condition() : std::error_condition();
}

// Sets an environment variable for the lifetime of the object.
class CEnvironment {
public:
    CEnvironment(const char* name, const fs::path& value) : m_name(name) {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        Set(value.string());
    }
    ~CEnvironment() { Set(m_previous.value_or("")); }
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

private:
    void Set(const std::string& value) {
#ifdef _WIN32
        _putenv_s(m_name, value.c_str());
#else
        if (value.empty())
            unsetenv(m_name);
        else
            setenv(m_name, value.c_str(), 1);
#endif
    }
    const char* m_name;
    std::optional<std::string> m_previous;
};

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
        InjectSaveFailure(std::nullopt);
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    fs::path Path(const fs::path& name) const { return m_dir / name; }

    static Bytes Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<fs::path> Names() const { return NamesIn(m_dir); }
    static std::vector<fs::path> NamesIn(const fs::path& dir) {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(ProgramFile, SaveAndLoadRoundTrip) {
    const fs::path path = Path(u8"斜纹 程序.heb");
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
    EXPECT_EQ(Names(), std::vector<fs::path>{u8"斜纹 程序.heb"});
}

// Everything that is not a program file is refused before much of it is read, and nothing waits:
// a FIFO without a writer, a device without an end, a sparse file of 200 GB.
TEST_F(ProgramFile, HostileFilesAreRefusedAtOnceAndLeaveTheDocumentAlone) {
    Write(Path("empty.heb"), {});
    fs::create_directory(Path("folder.heb"));
    Bytes dump = ImageOf(SampleDoc(1));
    dump.resize(1024 * 1024, 0xFF); // more than the largest chip holds, and not an image's length
    Write(Path("dump.heb"), dump);
    Write(Path("sparse.heb"), ImageOf(SampleDoc(1)));
#ifdef _WIN32
    fs::resize_file(Path("sparse.heb"), std::uintmax_t{1} << 30);
#else
    fs::resize_file(Path("sparse.heb"), std::uintmax_t{200} << 30);
#endif
    struct Case {
        fs::path path;
        EImageError why;
        std::error_code fileError;
    };
    std::vector<Case> cases = {
        {Path("missing.heb"), EImageError::CannotOpen,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {Path("empty.heb"), EImageError::EmptyFile, {}},
        {Path("folder.heb"), EImageError::CannotOpen, EFileError::NotRegularFile},
        {Path("dump.heb"), EImageError::CannotOpen, EFileError::TooLarge},
        {Path("sparse.heb"), EImageError::CannotOpen, EFileError::TooLarge},
    };
#ifndef _WIN32
    ASSERT_EQ(mkfifo(Path("fifo.heb").c_str(), 0600), 0);
    cases.push_back({Path("fifo.heb"), EImageError::CannotOpen, EFileError::NotRegularFile});
    cases.push_back({"/dev/zero", EImageError::CannotOpen, EFileError::NotRegularFile});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CWeaveDoc doc = SampleDoc(2);
        doc.SetPathName("/old.heb");
        EImageError why = EImageError::None;
        std::error_code fileError;
        EXPECT_FALSE(doc.LoadFile(c.path, &why, &fileError));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(Condition(fileError), Condition(c.fileError)) << fileError.message();
        EXPECT_EQ(doc.m_loopBodies, SampleDoc(2).m_loopBodies);
        EXPECT_EQ(doc.GetPathName(), "/old.heb");
    }
}

// The bound follows the image: a program longer than any chip loads, and a few stray bytes after
// an image are read as the image alone.
TEST_F(ProgramFile, FilesWithinWhatTheirImageHoldsLoad) {
    const CWeaveDoc longDoc = LongDoc(100000); // an 800 kB image
    ASSERT_TRUE(longDoc.SaveFile(Path("long.heb")));
    Bytes padded = ImageOf(SampleDoc(3));
    padded.insert(padded.end(), {1, 2, 3, 4, 5});
    Write(Path("padded.heb"), padded);
    const CWeaveDoc shortDoc = SampleDoc(3);
    const std::pair<const char*, const CWeaveDoc*> cases[] = {{"long.heb", &longDoc},
                                                              {"padded.heb", &shortDoc}};
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        CWeaveDoc doc;
        ASSERT_TRUE(doc.LoadFile(Path(name)));
        EXPECT_EQ(doc.m_loopBodies, source->m_loopBodies);
    }
}

#ifndef _WIN32
// Names on Linux are bytes; one that is not UTF-8 is opened and saved under that very name.
TEST_F(ProgramFile, ANameThatIsNotUtf8IsKeptByteForByte) {
    const fs::path path = Path("out\xff.heb");
    ASSERT_TRUE(SampleDoc(2).SaveFile(path));
    EXPECT_EQ(Names(), std::vector<fs::path>{"out\xff.heb"});
    CWeaveDoc doc;
    ASSERT_TRUE(doc.LoadFile(path));
    EXPECT_EQ(doc.GetPathName().native(), path.native());
    doc.GetLoopBody(0).SetPickCount(1);
    ASSERT_TRUE(doc.SaveFile(doc.GetPathName()));
    EXPECT_EQ(Contents(path), ImageOf(doc));
    EXPECT_EQ(Names(), std::vector<fs::path>{"out\xff.heb"});
}
#endif

TEST_F(ProgramFile, LoadOfADamagedFileLeavesTheDocumentEmptyAndUntitled) {
    Bytes image = ImageOf(SampleDoc(1));
    image[40] ^= 1;
    Write(Path("bad.heb"), image);
    CWeaveDoc doc = SampleDoc(2);
    EImageError why = EImageError::None;
    EXPECT_FALSE(doc.LoadFile(Path("bad.heb"), &why));
    EXPECT_EQ(why, EImageError::ChecksumMismatch);
    EXPECT_EQ(doc.GetLoopBodyCount(), 0);
    EXPECT_TRUE(doc.IsUntitled());
}

TEST_F(ProgramFile, SaveReplacesTheFileAndKeepsItsPermissionsOwnerAndGroup) {
    const fs::path path = Path("twill.heb");
    Write(path, Bytes(5000, 0xEE));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#ifndef _WIN32 // Windows files have a read-only attribute, no owner and group bits
    // Only root may give a file away; for others the file's owner and group are their own.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
    }
#endif
    ASSERT_TRUE(SampleDoc(5).SaveFile(path));
    EXPECT_EQ(Contents(path), ImageOf(SampleDoc(5))); // shorter than before: nothing left over
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, geteuid() == 0 ? 1234u : before.st_uid);
    EXPECT_EQ(after.st_gid, geteuid() == 0 ? 5678u : before.st_gid);
#endif
    EXPECT_EQ(Names(), std::vector<fs::path>{"twill.heb"});
}

TEST_F(ProgramFile, SaveThroughALinkUpdatesTheLinkedFile) {
    const fs::path real = Path("real.heb");
    Write(real, {1, 2, 3});
    std::error_code error;
    fs::create_symlink(real, Path("link.heb"), error);
    if (error)
        GTEST_SKIP() << "this user may not create links: " << error.message();
    ASSERT_TRUE(SampleDoc(1).SaveFile(Path("link.heb")));
    EXPECT_TRUE(fs::is_symlink(Path("link.heb")));
    EXPECT_EQ(Contents(real), ImageOf(SampleDoc(1)));
}

// A rename would part the names: the file is written where it is, and both names see the program.
TEST_F(ProgramFile, SaveOfAFileWithSeveralHardLinksKeepsThemTogether) {
    Write(Path("a.heb"), Bytes(300, 0xEE));
    fs::create_hard_link(Path("a.heb"), Path("b.heb"));
    ASSERT_TRUE(SampleDoc(4).SaveFile(Path("a.heb")));
#ifndef _WIN32 // the C run-time's stat counts one link for every file
    EXPECT_EQ(fs::hard_link_count(Path("a.heb")), 2u);
#endif
    EXPECT_EQ(Contents(Path("b.heb")), ImageOf(SampleDoc(4)));
    EXPECT_EQ(Names(), (std::vector<fs::path>{"a.heb", "b.heb"}));
}

TEST_F(ProgramFile, FailedSavesLeaveNothingBehind) {
    fs::create_directory(Path("folder.heb"));
    const std::pair<fs::path, std::error_code> cases[] = {
        {Path("no such folder/a.heb"), std::make_error_code(std::errc::no_such_file_or_directory)},
        {Path("folder.heb"), EFileError::NotRegularFile},
        {"", std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path.string());
        SSaveResult failure;
        EXPECT_FALSE(SampleDoc(1).SaveFile(path, &failure));
        EXPECT_EQ(Condition(failure.error), Condition(error)) << failure.error.message();
        EXPECT_FALSE(failure.oldFileMayBeDamaged);
        EXPECT_EQ(Names(), std::vector<fs::path>{"folder.heb"});
        EXPECT_TRUE(fs::is_empty(Path("folder.heb")));
    }
}

// Whether the folder and the file may be written decides between a rename, a write in place and
// a refusal. The checks run as an ordinary user, also when the tests run as root.
TEST_F(ProgramFile, PermissionsOfTheFolderAndTheFileDecideHowTheSaveGoes) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    const fs::perms lockedFolder = fs::perms::owner_read | fs::perms::owner_exec;
    struct Case {
        const char* name;
        bool folderWritable;
        std::optional<fs::perms> file; // none: the file does not exist yet
        bool saved;
    };
    std::vector<Case> cases = {{"read-only file in a writable folder", true, readOnly, false}};
#ifdef _WIN32
    // A folder's read-only attribute does not keep files from being made in it.
    if (WritesReadOnlyFiles(Path("probe.heb")))
        GTEST_SKIP() << "this user writes read-only files (Wine as root)";
#else
    const fs::perms readWrite = readOnly | fs::perms::owner_write;
    cases.insert(cases.end(),
                 {{"writable file in a read-only folder: written in place", false, readWrite, true},
                  {"read-only file in a read-only folder", false, readOnly, false},
                  {"new file in a read-only folder", false, std::nullopt, false}});
#endif
    const Bytes old = ImageOf(SampleDoc(9));
    // A folder that refuses the copy of the old contents keeps it in the user's cache folder.
    const fs::path cache = Path("cache");
    fs::create_directory(cache);
    const CEnvironment cacheHome("XDG_CACHE_HOME", cache);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Path(c.name);
        const fs::path path = folder / "program.heb";
        fs::create_directory(folder);
        if (c.file) {
            Write(path, old);
            fs::permissions(path, *c.file);
        }
        fs::permissions(folder, c.folderWritable ? fs::perms::owner_all : lockedFolder);
        std::vector<fs::path> given = {folder, cache};
        if (c.file)
            given.push_back(path);
        RunAsUnprivilegedUser(given, [&] {
            SSaveResult failure;
            EXPECT_EQ(SampleDoc(1).SaveFile(path, &failure), c.saved);
            EXPECT_EQ(Condition(failure.error),
                      c.saved ? std::error_condition() : std::errc::permission_denied)
                << failure.error.message();
            EXPECT_FALSE(failure.oldFileMayBeDamaged);
        });
        if (c.file) {
            EXPECT_EQ(Contents(path), c.saved ? ImageOf(SampleDoc(1)) : old);
        }
        const std::vector<fs::path> names =
            c.file ? std::vector<fs::path>{"program.heb"} : std::vector<fs::path>{};
        EXPECT_EQ(NamesIn(folder), names) << "no temporary file is left";
        EXPECT_TRUE(!fs::exists(cache / "tessara") || fs::is_empty(cache / "tessara"))
            << "no copy is left";
    }
}

// Every step of a save failing in turn: either the new program or the old one is on disk. A
// temporary file that cannot be made leads to a write in place only where the folder refuses it
// by permission. Only a failed write in place says that the old file may be damaged, and names
// the synced copy of its old contents that it keeps beside it.
TEST_F(ProgramFile, InjectedFailuresAtEachStepKeepTheNewOrTheOldProgram) {
    const auto error = [](std::errc code) { return std::make_error_code(code); };
    const auto full = error(std::errc::no_space_on_device);
    struct Case {
        const char* name;
        ESaveStep step;
        std::error_code error;
        bool hardLinked; // a file with two names is written in place
        bool saved;
        bool damaged;
    };
    std::vector<Case> cases = {
        {"no space for a temporary file", ESaveStep::Create, full, false, false, false},
        {"no free descriptor", ESaveStep::Create, error(std::errc::too_many_files_open), false,
         false, false},
        {"input/output error", ESaveStep::Create, error(std::errc::io_error), false, false, false},
        {"folder denies a new file: written in place", ESaveStep::Create,
         error(std::errc::permission_denied), false, true, false},
        {"folder not permitted: written in place", ESaveStep::Create,
         error(std::errc::operation_not_permitted), false, true, false},
        {"folder read-only: written in place", ESaveStep::Create,
         error(std::errc::read_only_file_system), false, true, false},
        {"write of the temporary file", ESaveStep::Write, full, false, false, false},
        {"sync of the temporary file", ESaveStep::Sync, full, false, false, false},
        {"rename over the old file", ESaveStep::Rename, full, false, false, false},
        {"no room for the copy of the old contents", ESaveStep::KeepCopy, full, true, false, false},
        {"write in place", ESaveStep::InPlace, full, true, false, true},
        {"sync in place", ESaveStep::Sync, full, true, false, true},
    };
#ifdef EDQUOT
    cases.push_back(
        {"quota", ESaveStep::Create, {EDQUOT, std::generic_category()}, false, false, false});
#endif
    const Bytes old = ImageOf(SampleDoc(9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        Write(Path("program.heb"), old);
        std::vector<fs::path> names = {"program.heb"};
        if (c.hardLinked) {
            fs::create_hard_link(Path("program.heb"), Path("other.heb"));
            names.insert(names.begin(), "other.heb");
        }
        InjectSaveFailure(c.step, c.error);
        SSaveResult failure;
        const bool saved = SampleDoc(1).SaveFile(Path("program.heb"), &failure);
        InjectSaveFailure(std::nullopt);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(failure.error, c.saved ? std::error_code() : c.error);
        EXPECT_EQ(failure.oldFileMayBeDamaged, c.damaged);
        if (c.damaged) {
            ASSERT_EQ(failure.keptCopy.parent_path(), m_dir);
            EXPECT_EQ(Contents(failure.keptCopy), old);
            names.push_back(failure.keptCopy.filename());
            std::sort(names.begin(), names.end());
        } else {
            EXPECT_TRUE(failure.keptCopy.empty());
            EXPECT_EQ(Contents(Path("program.heb")), c.saved ? ImageOf(SampleDoc(1)) : old);
        }
        EXPECT_EQ(Names(), names) << "no temporary file is left, and a copy only when needed";
    }
}

TEST_F(ProgramFile, AFailedCreateOfANewFileCreatesNothing) {
    InjectSaveFailure(ESaveStep::Create);
    SSaveResult failure;
    EXPECT_FALSE(SampleDoc(1).SaveFile(Path("new.heb"), &failure));
    EXPECT_EQ(Condition(failure.error), std::errc::io_error);
    EXPECT_TRUE(Names().empty());
}

#ifndef _WIN32
// A disk that fills up during the write: the file size limit makes the write fail part way,
// as a full disk or a removed medium would, and that works for root too.
TEST_F(ProgramFile, SaveThatRunsOutOfSpaceFailsAndKeepsTheOldFile) {
    const fs::path path = Path("full.heb");
    const Bytes old = ImageOf(SampleDoc(9));
    Write(path, old);
    const CWeaveDoc big = LongDoc(100000); // an 800 kB image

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
    EXPECT_EQ(Names(), std::vector<fs::path>{"full.heb"});
}
#endif

// What the reasons say where a wrong one would mislead.
TEST_F(ProgramFile, ReasonsNameWhatWentWrong) {
    const std::pair<std::error_code, const char*> cases[] = {
        {std::make_error_code(std::errc::read_only_file_system), "read-only file system"},
        {std::make_error_code(std::errc::permission_denied), "permission denied"},
        {std::make_error_code(std::errc::no_space_on_device), "no space left on the device"},
        {EFileError::TemporaryNameTooLong,
         "the name is too long for the temporary file a save makes beside it"},
#ifdef EDQUOT
        {{EDQUOT, std::system_category()}, "disk quota exceeded"},
#endif
    };
    for (const auto& [error, reason] : cases)
        EXPECT_EQ(DescribeFileError(error).Text(CoreLanguage()), reason) << error.message();
}

// A link whose file is missing says where it points, when opened and when saved through.
TEST_F(ProgramFile, ADanglingLinkSaysWhatItPointsTo) {
    std::error_code error;
    fs::create_symlink(Path("gone.heb"), Path("link.heb"), error);
    if (error)
        GTEST_SKIP() << "this user may not create links: " << error.message();
    const std::string reason =
        "a symbolic link to '" + Path("gone.heb").string() + "', which does not exist";
    CWeaveDoc doc;
    CReason why;
    EXPECT_FALSE(LoadProgramFile(Path("link.heb"), doc, why));
    EXPECT_EQ(why.Text(CoreLanguage()), reason);
    SSaveResult failure;
    EXPECT_FALSE(SampleDoc(1).SaveFile(Path("link.heb"), &failure));
    EXPECT_EQ(DescribeFileError(failure.error, Path("link.heb")).Text(CoreLanguage()), reason);
    EXPECT_EQ(DescribeFileError(failure.error, Path("gone.heb")).Text(CoreLanguage()),
              "no such file");
}

#ifndef _WIN32
// A name that leaves no room for the temporary name beside it: the save fails and says so, and
// the old file is not written in place.
TEST_F(ProgramFile, ANameTooLongForATemporaryFileKeepsTheOldFile) {
    const fs::path path = Path(std::string(240, 'a') + ".heb");
    const Bytes old = ImageOf(SampleDoc(9));
    Write(path, old);
    SSaveResult failure;
    EXPECT_FALSE(SampleDoc(1).SaveFile(path, &failure));
    EXPECT_EQ(failure.error, std::error_code(EFileError::TemporaryNameTooLong));
    EXPECT_FALSE(failure.oldFileMayBeDamaged);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<fs::path>{path.filename()});
}

// Another user's file that this one may write: the save says that it now belongs to this user.
TEST_F(ProgramFile, SavingOverAnotherUsersFileSaysTheOwnerChanged) {
    const fs::path path = Path("shared.heb");
    Write(path, ImageOf(SampleDoc(9)));
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    const bool othersFile = geteuid() == 0;
    if (othersFile) {
        ASSERT_EQ(chown(path.c_str(), 1234, 1234), 0);
    }
    RunAsUnprivilegedUser({m_dir}, [&] {
        SSaveResult result;
        EXPECT_TRUE(SampleDoc(1).SaveFile(path, &result)) << result.error.message();
        EXPECT_EQ(result.ownerChanged, othersFile);
    });
    EXPECT_EQ(Contents(path), ImageOf(SampleDoc(1)));
    SSaveResult own;
    EXPECT_TRUE(SampleDoc(2).SaveFile(path, &own));
    EXPECT_FALSE(own.ownerChanged) << "root gives the file its owner back";
}
#endif

#ifdef __linux__
std::size_t OpenDescriptorCount() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Whatever is refused is closed again: opening a folder, a FIFO or a device three times leaves
// the open descriptors as they were.
TEST_F(ProgramFile, RefusedOpensDoNotLeakDescriptors) {
    fs::create_directory(Path("folder.heb"));
    ASSERT_EQ(mkfifo(Path("fifo.heb").c_str(), 0600), 0);
    for (const fs::path& path : {Path("folder.heb"), Path("fifo.heb"), fs::path("/dev/null")}) {
        SCOPED_TRACE(path.string());
        const std::size_t before = OpenDescriptorCount();
        for (int i = 0; i < 3; ++i) {
            CInputFile file;
            EXPECT_EQ(file.Open(path), std::error_code(EFileError::NotRegularFile));
            CWeaveDoc doc;
            EXPECT_FALSE(doc.LoadFile(path));
            EXPECT_FALSE(SampleDoc(1).SaveFile(path));
        }
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}
#endif

#ifndef _WIN32
// Holds a file's advisory lock as a running save does.
class CLockedFile {
public:
    explicit CLockedFile(const fs::path& path)
        : m_handle(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(flock(m_handle, LOCK_EX | LOCK_NB), 0);
    }
    ~CLockedFile() { close(m_handle); }
    CLockedFile(const CLockedFile&) = delete;
    CLockedFile& operator=(const CLockedFile&) = delete;

private:
    int m_handle;
};
#else
// Holds a file open, which keeps it from being deleted, as a running save does.
class CLockedFile {
public:
    explicit CLockedFile(const fs::path& path) : m_file(path, std::ios::binary) {}

private:
    std::ofstream m_file;
};
#endif

// Temporary files that killed saves left are removed by the next save of their target; one
// that a running save holds, other targets' and other names are not.
TEST_F(ProgramFile, ASaveRemovesTheTemporaryFilesThatKilledSavesLeft) {
    Write(Path("program.heb"), ImageOf(SampleDoc(9)));
    const std::vector<fs::path> kept = {
        ".other.heb.0123456789abcdef.tmp",   ".program.heb.0123456789abcde.tmp",
        ".program.heb.0123456789abcdef.bak", ".program.heb.0123456789abcdeg.tmp",
        ".program.heb.fedcba9876543210.tmp", "program.heb",
        "program.heb.0123456789abcdef.bak"};
    for (const fs::path& name : kept)
        if (name != "program.heb")
            Write(Path(name), {1, 2, 3});
    for (const char* left :
         {".program.heb.0123456789abcdef.tmp", ".program.heb.a0a0a0a0a0a0a0a0.tmp"})
        Write(Path(left), Bytes(100000, 7));
    {
        const CLockedFile running(Path(".program.heb.fedcba9876543210.tmp"));
        ASSERT_TRUE(SampleDoc(1).SaveFile(Path("program.heb")));
    }
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(Contents(Path("program.heb")), ImageOf(SampleDoc(1)));
}

#ifndef _WIN32
// A save held at one of its steps in a child process, which a signal then reaches: SIGINT,
// SIGTERM and SIGHUP remove the temporary file before they end the process; a signal the process
// ignores lets the save go on.
TEST_F(ProgramFile, SignalsDuringASaveLeaveNoTemporaryFile) {
    struct Case {
        int signal;
        bool ignored;
    };
    const Case cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
    const Bytes old = ImageOf(SampleDoc(9));
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal) + std::string(c.ignored ? ", ignored" : ""));
        Write(Path("program.heb"), old);
        CHeldSave save([&] {
            if (c.ignored)
                std::signal(c.signal, SIG_IGN);
            return SampleDoc(1).SaveFile(Path("program.heb")) ? 0 : 4;
        });
        ASSERT_TRUE(save.Held()) << "the save reached its write";
        EXPECT_EQ(Names().size(), 2u) << "the temporary file is there";
        const int status = save.Release(c.signal);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(Contents(Path("program.heb")), ImageOf(SampleDoc(1)));
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
            EXPECT_EQ(Contents(Path("program.heb")), old);
        }
        EXPECT_EQ(Names(), std::vector<fs::path>{"program.heb"});
    }
}
#endif

} // namespace
