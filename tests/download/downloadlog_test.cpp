/*
 * Checks the download log through real files in a scratch folder: records are formatted, appended,
 * read back and compared, and the raw bytes on disk are looked at beside them. Sample gives
 * records that differ just in their loom text, which is how a test tells them apart. The fixture
 * hands each test its own log path, while FileText and Append go round the log's functions to
 * inspect or damage the file. The tests left out on Windows cover the log's location, taken from
 * the environment, and a FIFO at its path.
 */
#include "download/downloadlog.h"

#include "doc/safefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

SDownloadRecord Sample(std::string loom) {
    SDownloadRecord record;
    record.time = "2026-12-21T18:04:05Z";
    record.operation = kLogDownload;
    record.ok = true;
    record.result = "下载完成，校验成功！";
    record.identity = "BCC2BB17";
    record.file = "/home/mill/纹版 \"12\".heb";
    record.chip = "24C512";
    record.bridge = "sim:/tmp/chip.bin";
    record.device = "/dev/i2c-3 (CH341)";
    record.loom = std::move(loom);
    return record;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Append(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

class DownloadLog : public testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests do not share files; the removal below also clears
        // what a run that died before TearDown left behind.
        m_dir = fs::temp_directory_path() /
                ("tessara-log-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        m_log = m_dir / "Tessara" / "downloads.jsonl";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::vector<SDownloadRecord> Records(std::size_t expectSkipped = 0) {
        std::vector<SDownloadRecord> records;
        // 99 is a count no test expects, so a reader that left it unset would fail the comparison.
        std::size_t skipped = 99;
        EXPECT_FALSE(ReadDownloadLog(m_log, records, skipped));
        EXPECT_EQ(skipped, expectSkipped);
        return records;
    }

    fs::path m_dir;
    fs::path m_log;
};

TEST_F(DownloadLog, ARecordIsOneJsonLineAndReadsBack) {
    const std::string line = FormatRecord(Sample("12"));
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(ParseRecord(line), Sample("12"));
    for (const char* notRecord :
         {"", "{", "[]", "{\"ok\":true}", "{\"time\":\"2026-12-21T18:04:05Z\",\"operation\":\"dow"})
        EXPECT_FALSE(ParseRecord(notRecord)) << notRecord;
    SDownloadRecord odd = Sample("");
    odd.file = "/tmp/\xff.heb"; // a Linux file name that is no UTF-8
    // EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_NE(FormatRecord(odd).find("/tmp/\xEF\xBF\xBD.heb"), std::string::npos);
}

TEST_F(DownloadLog, AppendingMakesTheFolderAndKeepsEveryRecord) {
    EXPECT_TRUE(Records().empty()); // no log yet
    // The call returns an error code, which is true on failure; false means the record was
    // written.
    ASSERT_FALSE(AppendDownloadRecord(Sample("1"), m_log));
    ASSERT_FALSE(AppendDownloadRecord(Sample("2"), m_log));
    EXPECT_EQ(Records(), (std::vector{Sample("1"), Sample("2")}));
}

// A record cut short by a crash stays alone on its line: the next record begins a line of its
// own, and reading skips only the torn one.
TEST_F(DownloadLog, ATornLastLineDoesNotSpoilTheNextRecord) {
    ASSERT_FALSE(AppendDownloadRecord(Sample("1"), m_log));
    const std::string whole = FormatRecord(Sample("2"));
    Append(m_log, whole.substr(0, whole.size() / 2));
    ASSERT_FALSE(AppendDownloadRecord(Sample("3"), m_log));
    EXPECT_EQ(Records(1), (std::vector{Sample("1"), Sample("3")}));
    const std::string text = FileText(m_log);
    // Looms "2" and "3" are equally long, so whole.size() fits the last record too; the one
    // character before it has to be the newline that closes the torn line.
    EXPECT_EQ(text.substr(text.size() - whole.size() - 1), "\n" + FormatRecord(Sample("3")));
}

TEST_F(DownloadLog, ALogPastTheBoundIsRotated) {
    ASSERT_FALSE(AppendDownloadRecord(Sample("old"), m_log));
    const std::string filler = FormatRecord(Sample("filler"));
    std::string many;
    // Ends with the filler alone at or above the bound, so the next append finds the log too long.
    while (many.size() < kDownloadLogRotateAt)
        many += filler;
    Append(m_log, many);
    ASSERT_FALSE(AppendDownloadRecord(Sample("new"), m_log));
    EXPECT_EQ(FileText(m_log), FormatRecord(Sample("new")));
    const fs::path rotated = m_dir / "Tessara" / "downloads.1.jsonl";
    EXPECT_EQ(RotatedLogPath(m_log), rotated);
    EXPECT_EQ(fs::file_size(rotated), FormatRecord(Sample("old")).size() + many.size());
    // Reading starts with the rotated file, so "old" comes before "new".
    const std::vector<SDownloadRecord> records = Records();
    EXPECT_EQ(records.front(), Sample("old"));
    EXPECT_EQ(records.back(), Sample("new"));
}

#ifndef _WIN32
TEST_F(DownloadLog, TheLogIsInTheUsersDataFolder) {
    // Copied into strings, since setenv may invalidate the pointers getenv returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DownloadLogPath(), fs::path("/srv/data/Tessara/downloads.jsonl"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    setenv("HOME", "/home/mill", 1);
    EXPECT_EQ(DownloadLogPath(), fs::path("/home/mill/.local/share/Tessara/downloads.jsonl"));
    setenv("HOME", home.c_str(), 1);
    if (xdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A FIFO in the log's place is refused at once, not waited on.
TEST_F(DownloadLog, ALogThatIsNoRegularFileIsRefused) {
    fs::create_directories(m_log.parent_path());
    // Nothing has the other end open, so a plain blocking open for writing would hang here.
    ASSERT_EQ(mkfifo(m_log.c_str(), 0600), 0);
    EXPECT_EQ(AppendDownloadRecord(Sample("1"), m_log),
              make_error_code(EFileError::NotRegularFile));
}
#endif

} // namespace
