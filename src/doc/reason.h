// Why something failed, as data: the core's text that says it and the values it names (a file, a
// line, a number of shafts), so that each interface words it in the language it chose. Reasons
// nest: "line 7, [TIEUP] 3: …" holds the reason found on that line.
#pragma once

#include "doc/coretexts.h"
#include "doc/language.h"

#include <string>
#include <string_view>
#include <vector>

class CReason {
public:
    // No reason: nothing failed.
    CReason() = default;
    // A core text whose %1 to %9 are the arguments, each a value or a reason of its own.
    CReason(const texts::SCoreText& text, std::vector<CReason> arguments = {})
        : m_text(&text), m_arguments(std::move(arguments)) {}
    // A value that reads the same in every language: a name, a number, the system's own message.
    CReason(std::string value) : m_value(std::move(value)) {}
    CReason(std::string_view value) : m_value(value) {}
    CReason(const char* value) : m_value(value) {}

    bool IsEmpty() const { return !m_text && m_value.empty(); }
    // The text of the reason's own core text, or null for a value.
    const texts::SCoreText* GetText() const { return m_text; }
    const std::vector<CReason>& GetArguments() const { return m_arguments; }

    // The reason in `language`; a value as it is. Values that fill a text have their control
    // characters escaped (texts::EscapeControls).
    std::string Text(ELanguage language) const;

private:
    const texts::SCoreText* m_text = nullptr;
    std::string m_value;
    std::vector<CReason> m_arguments;
};

// "SUBJECT: REASON", the form of every reason about a part of a program.
CReason ReasonAbout(CReason subject, CReason reason);
