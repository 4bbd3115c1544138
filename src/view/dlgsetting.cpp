#include "view/dlgsetting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "controls/zembobitmap.h"
#include "controls/zemboeditstyle.h"
#include "res/texts.h"
#include "view/leadingnumber.h"

namespace {

QLineEdit* MakeNumberField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    zembo::ApplyEditStyle(*field, zembo::kEditCenter | zembo::kEditNumber);
    // The fields keep their sunken edge.
    field->setFrame(true);
    return field;
}

} // namespace

CDlgSetting::CDlgSetting(std::int32_t& nInitLoopCount, std::int32_t& nInitWeiCount, QWidget* owner)
    : CFixedSizeDialog(owner, QSize(kWidth, kHeight)), m_nTargetLoopCount(nInitLoopCount),
      m_nTargetWeiCount(nInitWeiCount), m_nLoopCount(nInitLoopCount), m_nWeiCount(nInitWeiCount) {
    setWindowTitle(ui::Tr(ui::kSettingCaption));
    setFont(QApplication::font());

    m_btnCancel = new QPushButton(ui::Tr(ui::kSettingCancel), this);
    m_btnOk = new QPushButton(ui::Tr(ui::kSettingOk), this);
    // Static text sits at the top of its rectangle; the labels lie 4 px below their fields so
    // that the two texts share a line.
    m_lblLoopCount = new QLabel(ui::Tr(ui::kSettingLoopCountLabel), this);
    m_lblLoopCount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_lblPickCount = new QLabel(ui::Tr(ui::kSettingPickCountLabel), this);
    m_lblPickCount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_editPickCount = MakeNumberField(this);
    m_editLoopCount = MakeNumberField(this);

    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &CDlgSetting::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CDlgSetting::reject);
    connect(m_editPickCount, &QLineEdit::textChanged, this, &CDlgSetting::OnPickCountChanged);
    connect(m_editLoopCount, &QLineEdit::textChanged, this, &CDlgSetting::OnLoopCountChanged);

    DoLayout();
    m_editPickCount->setText(QString::number(m_nWeiCount));
    m_editLoopCount->setText(QString::number(m_nLoopCount));
}

void CDlgSetting::OnPickCountChanged() {
    std::int32_t value = ReadLeadingNumber(m_editPickCount->text());
    if (value > kMaxPickCount) {
        // setText emits textChanged and so re-enters this handler. The nested call reads exactly
        // kMaxPickCount, which is not above the limit, and the recursion ends there.
        m_editPickCount->setText(QString::number(kMaxPickCount));
        // With the replaced number selected, the next typed digit starts a new one instead of
        // extending the maximum.
        m_editPickCount->selectAll();
        value = ReadLeadingNumber(m_editPickCount->text());
    }
    m_nWeiCount = value;
}

void CDlgSetting::OnLoopCountChanged() {
    m_nLoopCount = ReadLeadingNumber(m_editLoopCount->text());
}

void CDlgSetting::accept() {
    m_nTargetLoopCount = m_nLoopCount;
    m_nTargetWeiCount = m_nWeiCount;
    QDialog::accept();
}

void CDlgSetting::DoLayout() {
    const int w = width();
    const int h = height();
    // QRect built from two points includes its bottom right corner, hence the -1: from w - 96 to w
    // - 17 is 80 px wide, from h - 40 to h - 17 is 24 px high.
    m_btnCancel->setGeometry(QRect(QPoint(w - 96, h - 40), QPoint(w - 16 - 1, h - 16 - 1)));
    m_btnOk->setGeometry(QRect(QPoint(w - 184, h - 40), QPoint(w - 104 - 1, h - 16 - 1)));
    m_lblLoopCount->setGeometry(8, 48, 160, 20);
    m_lblPickCount->setGeometry(8, 20, 160, 20);
    m_editPickCount->setGeometry(172, 16, 60, 20);
    m_editLoopCount->setGeometry(172, 44, 60, 20);
}

void CDlgSetting::resizeEvent(QResizeEvent* event) {
    CFixedSizeDialog::resizeEvent(event);
    DoLayout();
}

void CDlgSetting::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    CZemboBitmap::DrawEtchedLine(painter, height() - 50, width(), palette());
}
