// Ends a start-up run once the window has been exposed and painted: the process ends right there,
// so that neither side's run includes shutting down (the editor's frame saves its settings when
// it closes).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

class CQuitWhenShown : public QObject {
public:
    explicit CQuitWhenShown(QWidget& window) {
        window.winId();
        window.windowHandle()->installEventFilter(this);
    }

    // The window paints while it handles its exposure; the end is queued behind that.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};
