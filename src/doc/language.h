// The language of the user-visible texts: Chinese, the interface's own, or English for the mills
// that need it. The interfaces choose it once at start; the core's texts follow it.
#pragma once

#include <optional>
#include <string_view>

enum class ELanguage { kChinese, kEnglish };

// "zh" or "en", also as a locale name ("zh_CN.UTF-8", "en-GB", "en_US@euro"); nullopt for any
// other language, for "C" and "POSIX".
std::optional<ELanguage> ParseLanguage(std::string_view name);

// The system's interface language where we have it: on Windows the user's UI language, elsewhere
// the first of LANGUAGE's list, LC_ALL, LC_MESSAGES and LANG that is set (LANGUAGE only counts
// beside a locale other than C or POSIX, as gettext has it); nullopt when none names a language
// we have.
std::optional<ELanguage> SystemLanguage();

// The option given on the command line, else the setting, else the system's, else Chinese.
ELanguage ChooseLanguage(std::optional<ELanguage> option, std::optional<ELanguage> setting);

// The language the core's texts are given in for the rest of the process (Chinese until set).
void SetCoreLanguage(ELanguage language);
ELanguage CoreLanguage();
