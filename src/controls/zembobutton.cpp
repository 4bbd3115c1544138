/*
 * Builds a push button on the mouse and paint hooks of CZemboCtrlBase, with m_bPressed as the
 * state they share. A press sets the flag and takes the capture; a release, a lost capture or
 * disabling clears it. Mouse hooks return true when the base should repaint, and DoPaint then
 * chooses image and offset from the flag.
 */
#include "controls/zembobutton.h"

#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>

#include "controls/zembobitmap.h"

CZemboButton::CZemboButton(QWidget* parent, const QRect& rect, const QString& caption, int id)
    : CZemboCtrlBase(parent, rect, id), m_strText(caption) {}

void CZemboButton::SetImageIndexes(int normal, int pressed, int disabled) {
    m_nNormalImage = normal;
    m_nPressedImage = pressed;
    m_nDisabledImage = disabled;
}

void CZemboButton::SetToolTipText(const QString& text) {
    m_strToolTip = text;
    setToolTip(m_strToolTip);
}

void CZemboButton::DoPaint(QPainter& dc, const QRect& client) {
    const QPalette sys = SysPalette();
    const QColor face = CZemboBitmap::SysColor(sys, QPalette::Button);
    const bool enabled = isEnabled();
    const bool pushed = enabled && m_bPressed;

    CZemboBitmap::FillSolid(dc, client, face);
    qDrawWinButton(&dc, client, sys, pushed, nullptr);
    const QRect inner = client.adjusted(2, 2, -2, -2);
    CZemboBitmap::FillSolid(dc, inner, face);

    dc.setFont(QApplication::font());
    // A disabled button shows its disabled image even if the press flag is still set.
    const int image = !enabled ? m_nDisabledImage : pushed ? m_nPressedImage : m_nNormalImage;
    CZemboBitmap::DrawImageAndText(dc, inner, m_strText,
                                   CZemboBitmap::SysColor(sys, QPalette::ButtonText), m_imageList,
                                   image, enabled, pushed, sys);
}

bool CZemboButton::DoLButtonDown(int x, int y) {
    if (!isEnabled() || !rect().contains(x, y))
        return false;
    m_bPressed = true;
    SetCapture();
    return true;
}

bool CZemboButton::DoLButtonUp(int x, int y) {
    if (!isEnabled() || !m_bPressed)
        return false;
    m_bPressed = false;
    // Without the capture the press just ends: the button is redrawn and no click is sent.
    if (!IsCaptureHeld())
        return true;
    ReleaseCapture();
    // Flag and capture are cleared first, so a handler finds the button at rest and the mouse
    // free. It must not delete the button directly, because the base calls update() after this
    // returns.
    if (rect().contains(x, y))
        emit commandNotify(this, GetId(), kCodeClicked);
    return true;
}

bool CZemboButton::DoCaptureChanged() {
    if (!isEnabled() || IsCaptureHeld() || !m_bPressed)
        return false;
    m_bPressed = false;
    return true;
}

// Disabling a held button cancels the press, as if the capture had been lost just before.
void CZemboButton::changeEvent(QEvent* event) {
    // Must run before the base handler, which releases the grab. After that this test would fail,
    // and DoCaptureChanged ignores a disabled button, so the flag would stay set.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && QWidget::mouseGrabber() == this)
        m_bPressed = false;
    CZemboCtrlBase::changeEvent(event);
}
