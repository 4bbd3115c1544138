#include "controls/zemboeditstyle.h"

#include <algorithm>

#include <QLineEdit>
#include <QPalette>
#include <QValidator>

namespace zembo {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digits only: typed or pasted text goes in as its leading digits, blanks at its ends ignored, as
// the number is read; text without leading digits changes nothing.
class CLeadingDigitsValidator : public QValidator {
public:
    explicit CLeadingDigitsValidator(QLineEdit& edit) : QValidator(&edit) {
        // The text before each change, whoever made it, and where the next change will start:
        // at the selection, or else at the cursor.
        connect(&edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_last = text; });
        const auto noteStart = [this, &edit] {
            m_lastStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        };
        connect(&edit, &QLineEdit::cursorPositionChanged, this, noteStart);
        connect(&edit, &QLineEdit::selectionChanged, this, noteStart);
    }

    State validate(QString& input, int& pos) const override {
        if (std::all_of(input.cbegin(), input.cend(), IsDigit))
            return Acceptable;
        // What was inserted lies between the parts the text shares with the text before; it
        // starts no later than the change does, even when its first characters equal the old.
        qsizetype prefix = 0;
        while (prefix < m_lastStart && prefix < input.size() && prefix < m_last.size() &&
               input[prefix] == m_last[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < input.size() - prefix && suffix < m_last.size() - prefix &&
               input[input.size() - 1 - suffix] == m_last[m_last.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix).trimmed();
        qsizetype digits = 0;
        while (digits < inserted.size() && IsDigit(inserted[digits]))
            ++digits;
        if (digits == 0)
            return Invalid;
        QString kept = input.left(prefix) + inserted.left(digits) + input.right(suffix);
        kept.removeIf([](QChar c) { return !IsDigit(c); });
        input = kept;
        pos = static_cast<int>(std::min(prefix + digits, kept.size()));
        return Acceptable;
    }

private:
    QString m_last;
    qsizetype m_lastStart = 0;
};

} // namespace

void ApplyEditStyle(QLineEdit& edit, unsigned style) {
    edit.setFrame(false);
    if (style & kEditCenter)
        edit.setAlignment(Qt::AlignCenter);
    if (style & kEditReadOnly) {
        edit.setReadOnly(true);
        QPalette palette = edit.palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        edit.setPalette(palette);
    }
    // Typing and pasting are limited to digits; text set by the program is taken as it is.
    if (style & kEditNumber)
        edit.setValidator(new CLeadingDigitsValidator(edit));
}

} // namespace zembo
