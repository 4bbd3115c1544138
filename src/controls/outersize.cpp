#include "controls/outersize.h"

#include <QDialog>

void KeepOuterSize(QDialog& dialog, const QSize& outer) {
    const QSize frame = dialog.frameGeometry().size() - dialog.size();
    if (frame == QSize(0, 0))
        return;
    const QPoint centre = dialog.frameGeometry().center();
    dialog.setFixedSize(outer - frame);
    QRect placed = dialog.frameGeometry();
    placed.moveCenter(centre);
    dialog.move(placed.topLeft());
}
