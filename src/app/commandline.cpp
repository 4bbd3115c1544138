#include "app/commandline.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// The text after the program name, as WinMain receives it.
QString RawArgumentText() {
    const QString line = QString::fromWCharArray(GetCommandLineW());
    qsizetype i = 0;
    if (line.startsWith(u'"')) {
        i = line.indexOf(u'"', 1);
        i = i < 0 ? line.size() : i + 1;
    } else {
        while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
            ++i;
    }
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    return line.mid(i);
}

} // namespace

QString GetCommandLinePath(const QStringList&) {
    // A file manager quotes the path it passes; the quotes are not part of the name.
    const QString text = RawArgumentText();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

#else

QString GetCommandLinePath(const QStringList& arguments) {
    return arguments.mid(1).join(u' ');
}

#endif
