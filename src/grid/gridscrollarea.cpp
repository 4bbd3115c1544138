#include "grid/gridscrollarea.h"

#include <QScrollBar>
#include <QWheelEvent>

CGridScrollArea::CGridScrollArea(QWidget* parent) : QAbstractScrollArea(parent) {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(1);
        bar->installEventFilter(this);
    }
}

void CGridScrollArea::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderPageStepSub
                                                     : QAbstractSlider::SliderPageStepAdd);
    event->accept();
}

bool CGridScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
