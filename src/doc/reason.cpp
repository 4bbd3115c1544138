/*
 * Turns a reason into text of one language, working from the innermost arguments outwards.
 */
#include "doc/reason.h"

std::string CReason::Text(ELanguage language) const {
    if (!m_text)
        return m_value;
    std::vector<std::string> values;
    values.reserve(m_arguments.size());
    // Only plain values are escaped here; a nested reason has already escaped its own in its call
    // of Text.
    for (const CReason& argument : m_arguments)
        values.push_back(argument.m_text ? argument.Text(language)
                                         : texts::EscapeControls(argument.m_value));
    return texts::Substitute(m_text->In(language), values);
}

CReason ReasonAbout(CReason subject, CReason reason) {
    return CReason(texts::kReasonAbout, {std::move(subject), std::move(reason)});
}
