// A whole number typed in a range wider than a spin box's int, such as a woven pick of a program
// of billions: digits only, and OK only while the number lies in the range.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

class CDlgLargeCount : public QDialog {
    Q_OBJECT

public:
    // `label` says what is asked and the range; `initial` is offered selected, so typing
    // replaces it.
    CDlgLargeCount(const QString& caption, const QString& label, std::uint64_t initial,
                   std::uint64_t minimum, std::uint64_t maximum, QWidget* owner);

    // The number typed; nullopt while the field holds none in the range.
    std::optional<std::uint64_t> GetCount() const;

    QLineEdit& GetField() const { return *m_field; }
    QPushButton& GetOkButton() const { return *m_ok; }

private:
    std::uint64_t m_minimum;
    std::uint64_t m_maximum;
    QLineEdit* m_field = nullptr;
    QPushButton* m_ok = nullptr;
};
