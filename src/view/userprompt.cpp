/*
 * Asks the user through modal Qt dialogs and hands the answers back as plain values. Messages and
 * questions are message boxes; the open and save prompts share one file dialog routine, which asks
 * again until the choice can be written to or the user cancels. A cancelled prompt returns false,
 * an empty optional or Cancel, so callers can stop without having changed anything.
 */
#include "view/userprompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "doc/programformat.h"
#include "res/texts.h"
#include "view/dlglargecount.h"
#include "view/dlgweave.h"
#include "view/filelist.h"

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString FormatText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A read-only file, or a file in an existing folder that cannot be written to.
bool IsReadOnlyChoice(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // A name in a folder that does not exist passes both tests and is left for the later open or
    // save to report.
    return (file.exists() && !file.isWritable()) || (folder.exists() && !folder.isWritable());
}

// On entry path is the name to preselect, if any. It is written only when a choice is accepted, so
// after a cancel the caller still has its old name.
bool RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, QString& path) {
    QFileDialog dialog(owner);
    dialog.setProxyModel(new CFileListInLanguage(&dialog));
    dialog.setAcceptMode(mode);
    // Neither dialog insists on an existing file: a wrong name is reported by the open itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(FileDialogFilters());
    dialog.setDefaultSuffix(FormatText(GetProgramFormat(kProgramFormats[0]).GetName()));
    // A name typed without extension gets the one of the format the user picked; all files get
    // the program image's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        EProgramFormat picked = kProgramFormats[0];
        // The signal carries the filter's text, so it is compared with the same strings that
        // FileDialogFilters gave the dialog. The entry for all files matches none of them and
        // keeps the first format.
        for (const EProgramFormat format : kProgramFormats)
            if (f == FormatText(GetProgramFormat(format).GetFilter()))
                picked = format;
        dialog.setDefaultSuffix(FormatText(GetProgramFormat(picked).GetName()));
    });
    if (!path.isEmpty())
        dialog.selectFile(path);
    // The same dialog is run again after a refused choice, so its folder and filter stay as the
    // user left them.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const QString chosen = dialog.selectedFiles().constFirst();
        if (!IsReadOnlyChoice(chosen)) {
            path = chosen;
            return true;
        }
        QMessageBox::warning(&dialog, ui::Tr(ui::kProductTitle),
                             ui::Tr(ui::kReadOnlyChoiceText).arg(QDir::toNativeSeparators(chosen)));
        dialog.selectFile(chosen);
    }
}

} // namespace

// The program image's filter, all files, then the other formats.
QStringList FileDialogFilters() {
    QStringList filters;
    for (const EProgramFormat format : kProgramFormats) {
        filters << FormatText(GetProgramFormat(format).GetFilter());
        // True only after the first format, which puts the entry for all files second: formats A,
        // B and C give A, all files, B, C.
        if (filters.size() == 1)
            filters << ui::Tr(ui::kFileFilterAll);
    }
    return filters;
}

void CDialogPrompt::ShowError(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

void CDialogPrompt::ShowWarning(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

void CDialogPrompt::ShowInformation(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

bool CDialogPrompt::AskYesNo(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button answer No, while Enter answers Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

IUserPrompt::EAnswer CDialogPrompt::AskSaveChanges(QWidget* owner) {
    QMessageBox box(QMessageBox::Warning, ui::Tr(ui::kSaveQuestionCaption),
                    ui::Tr(ui::kSaveQuestionText),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Yes);
    // Dismissing the box counts as Cancel, on which CMainView::QueryCloseDocument returns false
    // and the document stays open.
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

std::optional<int> CDialogPrompt::AskCount(QWidget* owner, const QString& caption,
                                           const QString& label, int initial, int minimum,
                                           int maximum) {
    bool ok = false;
    const int count =
        QInputDialog::getInt(owner, caption, label, initial, minimum, maximum, 1, &ok);
    // getInt returns a number after a cancel as well, so only ok tells the two apart.
    return ok ? std::optional<int>(count) : std::nullopt;
}

// QInputDialog::getInt is limited to int, at most 2147483647; counts of 64 bits need this dialog
// of their own.
std::optional<std::uint64_t>
CDialogPrompt::AskLargeCount(QWidget* owner, const QString& caption, const QString& label,
                             std::uint64_t initial, std::uint64_t minimum, std::uint64_t maximum) {
    CDlgLargeCount dialog(caption, label, initial, minimum, maximum, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetCount();
}

std::optional<CWeave> CDialogPrompt::AskWeave(QWidget* owner, const CCopyBuffer& copy) {
    CDlgWeave dialog(copy, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The weave is read while the dialog still exists, and returned by value.
    return dialog.GetWeave();
}
