/*
 * Maps locale names to a supported language and holds the process-wide choice. ChooseLanguage
 * consults SystemLanguage last, which outside Windows runs environment values through
 * ParseLanguage. Choosing stores nothing; CoreLanguage changes only through SetCoreLanguage.
 */
#include "doc/language.h"

#include <atomic>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Atomic, so one thread may set it while others read.
std::atomic<ELanguage> g_coreLanguage{ELanguage::kChinese};

#ifndef _WIN32
// The variable's value, or empty when it is unset.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool IsNeutralLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}
#endif

} // namespace

std::optional<ELanguage> ParseLanguage(std::string_view name) {
    // Without a separator, find_first_of gives npos and substr keeps the whole name; "en-GB"
    // becomes "en". The match is case-sensitive.
    const std::string_view language = name.substr(0, name.find_first_of("_-.@"));
    if (language == "zh") {
        return ELanguage::kChinese;
    }
    if (language == "en") {
        return ELanguage::kEnglish;
    }
    return std::nullopt;
}

std::optional<ELanguage> SystemLanguage() {
#ifdef _WIN32
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_CHINESE:
        return ELanguage::kChinese;
    case LANG_ENGLISH:
        return ELanguage::kEnglish;
    default:
        return std::nullopt;
    }
#else
    std::string_view locale;
    // An empty variable counts as unset; the first non-empty one decides, even if its language is
    // unsupported.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Environment(name);
        if (!locale.empty()) {
            break;
        }
    }
    if (locale.empty() || IsNeutralLocale(locale)) {
        return std::nullopt;
    }
    // LANGUAGE is a list of preferences; the first that we have wins.
    std::string_view list = Environment("LANGUAGE");
    // With "de:en", "de" yields nullopt, the list shrinks to "en", and English is returned.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (const auto language = ParseLanguage(list.substr(0, colon))) {
            return language;
        }
        // The last entry has no colon; emptying the list ends the loop.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return ParseLanguage(locale);
#endif
}

ELanguage ChooseLanguage(std::optional<ELanguage> option, std::optional<ELanguage> setting) {
    if (option) {
        return *option;
    }
    if (setting) {
        return *setting;
    }
    return SystemLanguage().value_or(ELanguage::kChinese);
}

void SetCoreLanguage(ELanguage language) {
    g_coreLanguage = language;
}

ELanguage CoreLanguage() {
    return g_coreLanguage;
}
