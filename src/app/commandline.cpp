#include "app/commandline.h"

#ifdef _WIN32
#include <windows.h>

QString PathFromCommandLine(const QString& line) {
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
    // A file manager quotes the path it passes; the quotes are not part of the name.
    const QString text = line.mid(i);
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QString GetCommandLinePath(const QStringList&) {
    return PathFromCommandLine(QString::fromWCharArray(GetCommandLineW()));
}

#else

QString GetCommandLinePath(const QStringList& arguments) {
    return arguments.mid(1).join(u' ');
}

#endif
