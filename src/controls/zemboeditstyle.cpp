#include "controls/zemboeditstyle.h"

#include <QLineEdit>
#include <QPalette>
#include <QRegularExpressionValidator>

namespace zembo {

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
        edit.setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

} // namespace zembo
