/*
 * Turns a wanted outer size into a client size once the window's frame can be measured.
 * KeepOuterSize passes its work to WhenFrameKnown, which runs it at once or leaves a CFrameWatch
 * on the window to run it a single time during a later event.
 */
#include "controls/outersize.h"

#include <QDialog>
#include <QEvent>

namespace {

bool IsFrameKnown(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

class CFrameWatch : public QObject {
public:
    // The window is the parent, so a watch that never fires is deleted with it.
    CFrameWatch(QWidget& window, std::function<void()> apply)
        : QObject(&window), m_window(window), m_apply(std::move(apply)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent*) override {
        if (watched == &m_window && m_apply && IsFrameKnown(m_window)) {
            m_window.removeEventFilter(this);
            // Applying sends events of its own: none of them may run it again.
            const std::function<void()> apply = std::move(m_apply);
            m_apply = nullptr;
            // Deletion waits for the event loop, because this object's filter is still running.
            deleteLater();
            apply();
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_apply;
};

} // namespace

void WhenFrameKnown(QWidget& window, std::function<void()> apply) {
    if (IsFrameKnown(window))
        apply();
    else
        new CFrameWatch(window, std::move(apply));
}

void KeepOuterSize(QDialog& dialog, const QSize& outer) {
    WhenFrameKnown(dialog, [&dialog, outer] {
        const QSize frame = dialog.frameGeometry().size() - dialog.size();
        // Read before the resize, which would move the centre.
        const QPoint centre = dialog.frameGeometry().center();
        // An outer size of 400 x 300 with a frame taking 16 x 39 leaves a client area of 384 x
        // 261.
        dialog.setFixedSize(outer - frame);
        QRect placed = dialog.frameGeometry();
        placed.moveCenter(centre);
        dialog.move(placed.topLeft());
    });
}
