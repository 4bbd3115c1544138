#include "view/recentfiles.h"

#include <QDir>

void NoteRecentFile(QStringList& files, const QString& path) {
    // One name per file, however it was reached.
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    files.removeAll(clean);
    files.prepend(clean);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
}
