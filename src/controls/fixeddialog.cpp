/*
 * Gives a dialog a provisional fixed size, then has it corrected for the frame whenever it is
 * shown.
 */
#include "controls/fixeddialog.h"

#include "controls/outersize.h"

CFixedSizeDialog::CFixedSizeDialog(QWidget* owner, QSize outerSize)
    : QDialog(owner, kFixedDialogFlags), m_outerSize(outerSize) {
    setFixedSize(outerSize);
}

void CFixedSizeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepOuterSize(*this, m_outerSize);
}
