/*
 * Checks how a language is found from a name, from the environment, and from the order option,
 * setting, system, with Chinese when none of them gives one. The environment belongs to the whole
 * process, so the fixture empties the four locale variables before each test and restores them
 * afterwards. Those tests are left out on Windows because setenv and unsetenv are POSIX calls.
 */
#include "doc/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Language, ParsesLanguageCodesAndLocaleNames) {
    // A code counts only when it stands alone or a separator follows it: "en-US" is English,
    // "english" is nothing.
    const struct {
        const char* name;
        std::optional<ELanguage> language;
    } cases[] = {
        {"zh", ELanguage::kChinese},
        {"zh_CN.UTF-8", ELanguage::kChinese},
        {"zh-TW", ELanguage::kChinese},
        {"en", ELanguage::kEnglish},
        {"en_GB@euro", ELanguage::kEnglish},
        {"en-US", ELanguage::kEnglish},
        {"de_DE.UTF-8", std::nullopt},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"english", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLanguage(c.name), c.language) << c.name;
}

#ifndef _WIN32
// Sets the locale variables for one case and puts the old ones back.
class LanguageEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable is kept apart from an empty one.
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // Relies on SetUp having saved one entry per name, in the same order.
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(LanguageEnvironment, SystemLanguageFollowsTheLocaleVariables) {
    EXPECT_EQ(SystemLanguage(), std::nullopt);
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt), ELanguage::kChinese);

    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(SystemLanguage(), ELanguage::kEnglish);
    setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    EXPECT_EQ(SystemLanguage(), ELanguage::kChinese);
    // LC_ALL outranks the two variables set above, and "C" ends the search without falling back to
    // them.
    setenv("LC_ALL", "C", 1);
    setenv("LANGUAGE", "en", 1);
    EXPECT_EQ(SystemLanguage(), std::nullopt) << "LANGUAGE does not count beside the C locale";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("LANGUAGE", "de:en:zh", 1);
    EXPECT_EQ(SystemLanguage(), ELanguage::kEnglish) << "the first listed language that we have";
}

TEST_F(LanguageEnvironment, OptionBeatsSettingBeatsSystem) {
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(ChooseLanguage(ELanguage::kChinese, ELanguage::kEnglish), ELanguage::kChinese);
    EXPECT_EQ(ChooseLanguage(std::nullopt, ELanguage::kChinese), ELanguage::kChinese);
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt), ELanguage::kEnglish);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt), ELanguage::kChinese);
}
#endif

} // namespace
