#include "view/userprompt.h"

#include <QFileDialog>
#include <QMessageBox>

#include "res/qtext.h"
#include "res/texts.h"

namespace {

bool RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, QString& path) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // Neither dialog insists on an existing file: a wrong name is reported by the open itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QT(texts::kFileFilterDefault), QT(texts::kFileFilterAll)});
    dialog.setDefaultSuffix(QStringLiteral("heb"));
    if (!path.isEmpty())
        dialog.selectFile(path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace

void CDialogPrompt::ShowError(QWidget* owner, std::wstring_view text, std::wstring_view caption) {
    QMessageBox box(QMessageBox::Critical, QT(caption), QT(text), QMessageBox::Ok, owner);
    box.exec();
}

IUserPrompt::EAnswer CDialogPrompt::AskSaveChanges(QWidget* owner) {
    QMessageBox box(QMessageBox::Warning, QT(texts::kSaveQuestionCaption),
                    QT(texts::kSaveQuestionText),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return EAnswer::Yes;
    case QMessageBox::No:
        return EAnswer::No;
    default:
        return EAnswer::Cancel;
    }
}

bool CDialogPrompt::GetOpenPath(QWidget* owner, QString& path) {
    return RunFileDialog(owner, QFileDialog::AcceptOpen, path);
}

bool CDialogPrompt::GetSavePath(QWidget* owner, QString& path) {
    return RunFileDialog(owner, QFileDialog::AcceptSave, path);
}
