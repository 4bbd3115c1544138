// File names between Qt's strings and the file system's paths: UTF-16 on Windows, the name's own
// bytes on Linux, so that no name is changed on its way to the system.
#pragma once

#include <QString>
#include <filesystem>

class QUrl;

// A name from a file dialog or a test; Qt's '/' becomes the system's separator.
std::filesystem::path PathFromQString(const QString& path);
// For showing a path (the title): as the system writes it; a Linux name that is not UTF-8 shows
// replacement characters.
QString QStringFromPath(const std::filesystem::path& path);
// The local file of a dropped URL, taken from its percent-encoded bytes where Qt's own decoding
// would replace those that are not UTF-8.
std::filesystem::path PathFromLocalUrl(const QUrl& url);
