/*
 * Display text for file sizes, folder types and dates is built from the file model's own values;
 * other requests fall through to the proxy's inherited answer.
 */
#include "view/filelist.h"

#include <QFileSystemModel>
#include <QLocale>

#include "res/texts.h"

namespace {

// The columns of QFileSystemModel.
enum EColumn { kSizeColumn = 1, kTypeColumn = 2, kDateColumn = 3 };

} // namespace

QVariant CFileListInLanguage::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // QFileSystemModel accepts only its own indexes, so the proxy's index is mapped before the
    // queries below.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case kSizeColumn:
        // A folder breaks out and keeps the source's size text.
        if (!files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        break;
    case kTypeColumn:
        if (files->isDir(source))
            return ui::Tr(ui::kFileDialogFolder);
        break;
    case kDateColumn:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
