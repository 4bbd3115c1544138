// The questions the main view puts to the user: messages, the save question and file dialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "doc/weaves.h"

class QWidget;

// Tests answer these instead of a person, so no operation blocks on a real dialog.
class IUserPrompt {
public:
    enum class EAnswer { Yes, No, Cancel };

    virtual ~IUserPrompt() = default;

    // An error message with an error icon and one OK button.
    virtual void ShowError(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A warning after something was done, with a warning icon and one OK button.
    virtual void ShowWarning(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A note on what the user asked to see (a comparison, a place), with an information icon and
    // one OK button.
    virtual void ShowInformation(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) = 0;
    // "Save the changes?" with Yes, No and Cancel.
    virtual EAnswer AskSaveChanges(QWidget* owner) = 0;
    // The open and save dialogs: `path` comes in as the name the dialog shows first and goes out
    // as the chosen path; false when the user cancels (then `path` is unchanged).
    virtual bool GetOpenPath(QWidget* owner, QString& path) = 0;
    virtual bool GetSavePath(QWidget* owner, QString& path) = 0;
    // A whole number from `minimum` to `maximum`, `initial` offered; nullopt when cancelled.
    virtual std::optional<int> AskCount(QWidget* owner, const QString& caption,
                                        const QString& label, int initial, int minimum,
                                        int maximum) = 0;
    // The same beyond an int, typed (a woven pick of a program of billions).
    virtual std::optional<std::uint64_t> AskLargeCount(QWidget* owner, const QString& caption,
                                                       const QString& label, std::uint64_t initial,
                                                       std::uint64_t minimum,
                                                       std::uint64_t maximum) = 0;
    // The weave chosen in the fill dialog, which offers the copied cells as one; nullopt when
    // cancelled.
    virtual std::optional<CWeave> AskWeave(QWidget* owner, const CCopyBuffer& copy) = 0;
};

// The filters of the open and save dialogs: the program image first, then all files, then the
// formats of weaving design programs and of scripts.
QStringList FileDialogFilters();

// The real dialogs.
class CDialogPrompt final : public IUserPrompt {
public:
    void ShowError(QWidget* owner, const QString& text, const QString& caption) override;
    void ShowWarning(QWidget* owner, const QString& text, const QString& caption) override;
    void ShowInformation(QWidget* owner, const QString& text, const QString& caption) override;
    bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) override;
    EAnswer AskSaveChanges(QWidget* owner) override;
    bool GetOpenPath(QWidget* owner, QString& path) override;
    bool GetSavePath(QWidget* owner, QString& path) override;
    std::optional<int> AskCount(QWidget* owner, const QString& caption, const QString& label,
                                int initial, int minimum, int maximum) override;
    std::optional<std::uint64_t> AskLargeCount(QWidget* owner, const QString& caption,
                                               const QString& label, std::uint64_t initial,
                                               std::uint64_t minimum,
                                               std::uint64_t maximum) override;
    std::optional<CWeave> AskWeave(QWidget* owner, const CCopyBuffer& copy) override;
};
