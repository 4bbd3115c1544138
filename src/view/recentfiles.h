// The files opened or saved last, newest first, as the loop-body list's menu shows them.
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int kMaxRecentFiles = 8;

// `path` at the front of `files`, once, the list cut to kMaxRecentFiles.
void NoteRecentFile(QStringList& files, const QString& path);
