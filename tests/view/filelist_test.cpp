// The file dialog's list in the interface's language, whatever the system's locale.
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "view/filelist.h"

namespace {

// The columns are those of QFileSystemModel: 0 name, 1 size, 2 type, 3 date modified.
TEST(FileList, SizesDatesAndFoldersAreInTheDefaultLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("twills")));
    QFile file(dir.filePath(QStringLiteral("plain.heb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(432, '\0'));
    // Closing flushes the 432 bytes, so the model finds the full size on disk.
    file.close();

    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QFileSystemModel files;
    // The model reads folders in a background thread, so the spy is connected before setRootPath
    // starts the loading.
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    const QModelIndex root = files.setRootPath(dir.path());
    ASSERT_TRUE(loaded.wait());
    CFileListInLanguage list;
    list.setSourceModel(&files);
    // The proxy has indexes of its own; an index of the source model must be mapped before the
    // proxy is asked about it.
    const QModelIndex listRoot = list.mapFromSource(root);
    ASSERT_EQ(list.rowCount(listRoot), 2);
    const auto text = [&](const QString& name, int column) {
        const QModelIndex at = files.index(dir.filePath(name), column);
        return list.data(list.mapFromSource(at), Qt::DisplayRole).toString();
    };
    const QDateTime modified = QFileInfo(file).lastModified();
    EXPECT_EQ(text(QStringLiteral("plain.heb"), 1), QStringLiteral("432 字节"));
    EXPECT_EQ(text(QStringLiteral("plain.heb"), 3),
              modified.toString(QStringLiteral("yyyy/M/d HH:mm")));
    EXPECT_EQ(text(QStringLiteral("twills"), 2), QStringLiteral("文件夹"));
    EXPECT_EQ(text(QStringLiteral("twills"), 0), QStringLiteral("twills")) << "names stay";
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

} // namespace
