/*
 * Converts names through wide strings on Windows and through Qt's file-name encoding elsewhere.
 */
#include "view/pathtext.h"

#include <QDir>
#include <QFile>
#include <QUrl>

std::filesystem::path PathFromQString(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString QStringFromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path PathFromLocalUrl(const QUrl& url) {
#ifdef Q_OS_WIN
    return PathFromQString(url.toLocalFile());
#else
    // path() leaves out the host, so a URL that names one goes through toLocalFile, which keeps
    // it.
    if (!url.host().isEmpty())
        return PathFromQString(url.toLocalFile());
    // Decoding to bytes keeps %FF as the single byte 0xFF.
    return std::filesystem::path(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
#endif
}
