#include "view/aboutdlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "res/texts.h"

CAboutDlg::CAboutDlg(QWidget* owner) : CFixedSizeDialog(owner, QSize(kWidth, kHeight)) {
    setWindowTitle(ui::Tr(ui::kAboutCaption));
}

void CAboutDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(QApplication::font());
    painter.setPen(palette().color(QPalette::ButtonText));
    const int w = width();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(QRect(QPoint(10, 24), QPoint(w - 10 - 1, 42 - 1)), flags,
                     ui::Tr(ui::kAboutLegendLine1));
    painter.drawText(QRect(QPoint(10, 44), QPoint(w - 10 - 1, 62 - 1)), flags,
                     ui::Tr(ui::kAboutLegendLine2));
    // The version information the 帮助 button's tooltip promises, one line below the legend.
    painter.drawText(QRect(QPoint(10, 64), QPoint(w - 10 - 1, 82 - 1)), flags,
                     ui::Tr(ui::kAboutVersionLine).arg(TESSARA_VERSION));
}

void CAboutDlg::keyPressEvent(QKeyEvent* event) {
    // The dialog has no buttons, so Enter has no default button to press: it closes the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_F1 && m_openSecondPage) {
        m_openSecondPage();
        return;
    }
    CFixedSizeDialog::keyPressEvent(event);
}
