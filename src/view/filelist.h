// The file dialog's list in the interface's language.
#pragma once

#include <QIdentityProxyModel>

// Qt's file list gives sizes and dates in the system's locale, which is C on many mill PCs, and
// names a folder "Folder" even with Qt's Chinese texts: over a QFileSystemModel, this gives the
// size and date columns in the default locale (the interface's) and a folder's type as our text.
class CFileListInLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};
