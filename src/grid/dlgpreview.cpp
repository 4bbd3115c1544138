#include "grid/dlgpreview.h"

#include <QApplication>
#include <QPainter>

#include "controls/zembobitmap.h"
#include "res/texts.h"

namespace {

constexpr QSize kOuterSize(900, 560);

CWrittenOutPicks PicksOf(const CWeaveDoc* doc) {
    if (doc && doc->GetLoopBodyCount() > 0)
        return CWrittenOutPicks(doc->m_loopBodies);
    return {};
}

} // namespace

CDlgPreview::CDlgPreview(const CWeaveDoc* doc, QWidget* owner)
    : CFixedSizeDialog(owner, kOuterSize), m_btnOK(this), m_btnCancel(this),
      m_panel(PicksOf(doc), this) {
    setWindowTitle(texts::Tr(texts::kPreviewCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_btnCancel.setText(texts::Tr(texts::kPreviewCancel));
    m_btnOK.setText(texts::Tr(texts::kPreviewOk));
    m_btnOK.setDefault(true);
    for (QPushButton* button : {&m_btnCancel, &m_btnOK})
        button->setFont(QApplication::font());
    connect(&m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_panel.setFont(QApplication::font());
    setTabOrder(&m_btnCancel, &m_btnOK);

    LayoutControls();
    m_panel.setFocus();
}

void CDlgPreview::showEvent(QShowEvent* event) {
    CFixedSizeDialog::showEvent(event);
    m_panel.setFocus();
}

void CDlgPreview::LayoutControls() {
    const int w = width();
    const int h = height();
    m_btnCancel.setGeometry(QRect(QPoint(w - 96, h - 40), QPoint(w - 16 - 1, h - 16 - 1)));
    m_btnOK.setGeometry(QRect(QPoint(w - 184, h - 40), QPoint(w - 104 - 1, h - 16 - 1)));
    m_panel.setGeometry(QRect(QPoint(16, 16), QPoint(w - 16 - 1, h - 60 - 1)));
}

void CDlgPreview::resizeEvent(QResizeEvent* event) {
    CFixedSizeDialog::resizeEvent(event);
    LayoutControls();
}

void CDlgPreview::paintEvent(QPaintEvent*) {
    QImage buffer = CZemboBitmap::MakePaintBuffer(*this, size());
    {
        QPainter p(&buffer);
        p.fillRect(rect(), palette().color(QPalette::Button));
        CZemboBitmap::DrawEtchedLine(p, height() - 50, width(), palette());
    }
    QPainter(this).drawImage(0, 0, buffer);
}
