#include "view/dlglargecount.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CDlgLargeCount::CDlgLargeCount(const QString& caption, const QString& label, std::uint64_t initial,
                               std::uint64_t minimum, std::uint64_t maximum, QWidget* owner)
    : QDialog(owner), m_minimum(minimum), m_maximum(maximum) {
    setWindowTitle(caption);
    m_field = new QLineEdit(QString::number(initial), this);
    // 20 digits hold every 64-bit number; a longer one could only be out of range.
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
    m_field->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(label, this));
    layout->addWidget(m_field);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_field, &QLineEdit::textChanged, this,
            [this] { m_ok->setEnabled(GetCount().has_value()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_ok->setEnabled(GetCount().has_value());
}

std::optional<std::uint64_t> CDlgLargeCount::GetCount() const {
    bool ok = false;
    const std::uint64_t count = m_field->text().toULongLong(&ok);
    if (!ok || count < m_minimum || count > m_maximum)
        return std::nullopt;
    return count;
}
