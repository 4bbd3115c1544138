// These tests read the core's texts in English, as a mill that chose English does.
#include "doc/language.h"

#include <gtest/gtest.h>

namespace {

class CEnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { SetCoreLanguage(ELanguage::kEnglish); }
};

[[maybe_unused]] const ::testing::Environment* const kEnglishTexts =
    ::testing::AddGlobalTestEnvironment(new CEnglishTexts);

} // namespace
