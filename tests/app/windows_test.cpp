// Windows only: the command line as the system passes it, and the settings as registry DWORDs.
#include <windows.h>

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

#include "app/commandline.h"
#include "app/mainfrm.h"
#include "frametest.h"
#include "view/mainview.h"

namespace {

// Relative to HKEY_CURRENT_USER. StoredDword() and StoreRaw() both use it, so it has to match the
// key the frame keeps its settings under.
constexpr wchar_t kKey[] = L"SOFTWARE\\Zembo.Ruel\\Tessara";

TEST(WindowsCommandLine, TheTextAfterTheProgramNameIsOnePath) {
    struct SCase {
        const wchar_t* line;
        const wchar_t* path;
    };
    for (const SCase& c : {
             SCase{L"tessara.exe", L""},
             SCase{L"tessara.exe   ", L""},
             SCase{L"\"C:\\Program Files\\Tessara\\tessara.exe\"", L""},
             SCase{L"\"C:\\Program Files\\Tessara\\tessara.exe\" C:\\Programs\\twill 8.heb",
                   L"C:\\Programs\\twill 8.heb"},
             SCase{L"tessara.exe \"C:\\Programs\\twill 8.heb\"", L"C:\\Programs\\twill 8.heb"},
             SCase{L"tessara.exe \t C:\\a.heb", L"C:\\a.heb"},
             // Only one pair that encloses the whole text is removed.
             SCase{L"tessara.exe \"a\" \"b\"", L"a\" \"b"},
             SCase{L"tessara.exe \"", L"\""},
             SCase{L"tessara.exe C:\\斜纹  双.heb", L"C:\\斜纹  双.heb"},
         }) {
        // On Windows native() is the wide string itself, so the comparison involves no code page
        // and no change of separators. The two spaces inside the Chinese file name must survive,
        // while the blanks before a path are dropped.
        EXPECT_EQ(EditorCommandLineFrom(c.line).path.native(), c.path)
            << QString::fromWCharArray(c.line).toStdString();
    }
}

TEST(WindowsCommandLine, LeadingLanguageOptionComesBeforeTheQuotedPath) {
    const SEditorCommandLine line =
        EditorCommandLineFrom(L"tessara.exe --lang en \"C:\\Programs\\twill 8.heb\"");
    EXPECT_EQ(line.language, ELanguage::kEnglish);
    EXPECT_EQ(line.path.native(), L"C:\\Programs\\twill 8.heb");
    // An unknown language code is not taken as an option: the whole text stays the path.
    EXPECT_EQ(EditorCommandLineFrom(L"tessara.exe --lang de").path.native(), L"--lang de");
}

// Returns nothing for a missing value, another type or another size. RRF_RT_ANY lets all types
// through the call, so the type is checked here; data longer than four bytes already fails the
// call.
std::optional<std::uint32_t> StoredDword(const wchar_t* name) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_ANY, &type, &value, &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

// Creates the key if it is missing. The ASSERT leaves only this helper, so a caller carries on
// after a failure; size is in bytes and, for a string, includes the terminator.
void StoreRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(FrameTest, SettingsAreStoredAsDwordValues) {
    {
        // The inner scope destroys the frame before the registry is read, so whatever it stores up
        // to its end is there.
        CMainFrame frame;
        frame.showMaximized();
        frame.GetView().m_nInitLoopCount = 3;
        // Above 32767, so a detour through a signed 16-bit integer would show.
        frame.GetView().m_nInitWeiCount = 60000;
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(StoredDword(L"App_bMaxmized"), 1U);
    EXPECT_EQ(StoredDword(L"nInitLoopCount"), 3U);
    EXPECT_EQ(StoredDword(L"nInitWeiCount"), 60000U);
}

TEST_F(FrameTest, OnlyDwordValuesReplaceTheDefaults) {
    // Two wide characters of two bytes each make four bytes, the size of a DWORD, so only the type
    // can give this value away. The same holds for the binary value below, whose bytes would read
    // as 1.
    const wchar_t text[] = L"7";
    StoreRaw(L"nInitWeiCount", REG_SZ, text, sizeof text);
    const std::uint64_t wide = 5;
    StoreRaw(L"nInitLoopCount", REG_QWORD, &wide, sizeof wide);
    const BYTE bytes[4] = {1, 0, 0, 0};
    StoreRaw(L"App_bMaxmized", REG_BINARY, bytes, sizeof bytes);
    {
        // Gone before the DWORDs below are stored, so it cannot overwrite them.
        CMainFrame frame;
        EXPECT_EQ(frame.GetView().m_nInitWeiCount, 20);
        EXPECT_EQ(frame.GetView().m_nInitLoopCount, 1);
        EXPECT_FALSE(frame.IsMaximizedStored());
    }
    // A DWORD of all ones is -1, which the pick count brings into range.
    const DWORD ones = 0xffffffff;
    StoreRaw(L"nInitWeiCount", REG_DWORD, &ones, sizeof ones);
    const DWORD four = 4;
    StoreRaw(L"nInitLoopCount", REG_DWORD, &four, sizeof four);
    CMainFrame frame;
    // Zero and not the default 20: the stored value was read and limited, not passed over.
    EXPECT_EQ(frame.GetView().m_nInitWeiCount, 0);
    EXPECT_EQ(frame.GetView().m_nInitLoopCount, 4);
}

} // namespace
