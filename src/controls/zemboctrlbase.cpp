/*
 * Translates Qt events into a few hooks that derived controls override. Painting passes through an
 * off-screen image handed to DoPaint, resizing calls DoLayout, and left-button events go to
 * DoLButtonDown and DoLButtonUp, whose true result requests a repaint. Hiding, disabling and
 * window deactivation meet in CaptureLost, which ends a held mouse grab and informs
 * DoCaptureChanged.
 */
#include "controls/zemboctrlbase.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstdint>

#include "controls/zembobitmap.h"

int CZemboCtrlBase::DefaultId(const void* object, int id) {
    if (id != 0)
        return id;
    // An id of 0 means none was given, so the low 16 bits of the address stand in: 0x12345678
    // gives 0x5678, or 22136. Two controls can end up with the same value.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(object) & 0xFFFFu);
}

CZemboCtrlBase::CZemboCtrlBase(QWidget* parent, const QRect& rect, int id)
    : QWidget(parent), m_nId(DefaultId(this, id)) {
    // Every pixel is painted from the off-screen image: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setGeometry(rect);
}

void CZemboCtrlBase::DoPaint(QPainter&, const QRect&) {}
void CZemboCtrlBase::DoLayout(const QRect&) {}
bool CZemboCtrlBase::DoLButtonDown(int, int) {
    return false;
}
bool CZemboCtrlBase::DoLButtonUp(int, int) {
    return false;
}
bool CZemboCtrlBase::DoCaptureChanged() {
    return false;
}

void CZemboCtrlBase::SetCapture() {
    grabMouse();
}

void CZemboCtrlBase::ReleaseCapture() {
    // Another widget may have taken the grab since, and that one must be left alone.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

QPalette CZemboCtrlBase::SysPalette() const {
    QPalette sys = palette();
    // Drawing code that reads the palette's current group, such as qDrawWinButton, then gets the
    // active colours even in a disabled control.
    sys.setCurrentColorGroup(QPalette::Active);
    return sys;
}

void CZemboCtrlBase::paintEvent(QPaintEvent*) {
    const QRect client = rect();
    if (client.isEmpty())
        return;
    QImage buffer = CZemboBitmap::MakePaintBuffer(*this, client.size());
    {
        // The inner scope ends this painter before the image is copied to the widget.
        QPainter dc(&buffer);
        dc.setFont(QApplication::font());
        DoPaint(dc, client);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CZemboCtrlBase::resizeEvent(QResizeEvent*) {
    DoLayout(rect());
}

void CZemboCtrlBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (DoLButtonDown(pos.x(), pos.y()))
        update();
}

// A double-click is a second press.
void CZemboCtrlBase::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CZemboCtrlBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (DoLButtonUp(pos.x(), pos.y()))
        update();
}

void CZemboCtrlBase::hideEvent(QHideEvent*) {
    CaptureLost();
}

void CZemboCtrlBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // isEnabled() is already false when the hook runs, so an override that tests it must clear
        // its pressed state elsewhere, as CZemboButton::changeEvent does.
        if (!isEnabled())
            CaptureLost();
        update();
    }
    QWidget::changeEvent(event);
}

bool CZemboCtrlBase::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        CaptureLost();
    return QWidget::event(event);
}

void CZemboCtrlBase::CaptureLost() {
    if (QWidget::mouseGrabber() != this)
        return;
    // The release comes before the hook, because CZemboButton::DoCaptureChanged does nothing while
    // the capture is held. An ordinary button release goes through ReleaseCapture and doesn't call
    // the hook.
    releaseMouse();
    if (DoCaptureChanged())
        update();
}
