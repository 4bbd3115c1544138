// The core's texts in one language for the rest of a test, then as they were.
#pragma once

#include "doc/language.h"

class CCoreLanguageScope {
public:
    explicit CCoreLanguageScope(ELanguage language) : m_previous(CoreLanguage()) {
        SetCoreLanguage(language);
    }
    ~CCoreLanguageScope() { SetCoreLanguage(m_previous); }
    CCoreLanguageScope(const CCoreLanguageScope&) = delete;
    CCoreLanguageScope& operator=(const CCoreLanguageScope&) = delete;

private:
    ELanguage m_previous;
};
