// Ends a start-up run: the event loop quits once the window has been exposed and painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

class CQuitWhenShown : public QObject {
public:
    explicit CQuitWhenShown(QWidget& window) {
        window.winId();
        window.windowHandle()->installEventFilter(this);
    }

    // The window paints while it handles its exposure; the quit is queued behind that.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
