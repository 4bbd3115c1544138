/*
 * Sends wheel turns over the cells and over both scroll bars through one handler, so they act
 * alike. The filter set on the bars passes their wheel events to wheelEvent, which moves the bars
 * by triggerAction; that emits actionTriggered, so listeners see a scroll command.
 */
#include "grid/gridscrollarea.h"

#include <QApplication>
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
    if (event->modifiers() & Qt::ShiftModifier) {
        // Sideways by the system's lines per notch; some systems turn a Shift+wheel sideways
        // themselves.
        const int sideways = delta != 0 ? delta : event->angleDelta().x();
        // A positive delta means up or left, so it steps towards 0.
        if (sideways != 0)
            for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
                horizontalScrollBar()->triggerAction(sideways > 0
                                                         ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
    } else if (delta != 0)
        verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderPageStepSub
                                                     : QAbstractSlider::SliderPageStepAdd);
    event->accept();
}

bool CGridScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Consumes the event, or the bar would scroll a second time in its own way.
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
