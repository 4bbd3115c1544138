#include "controls/zembofloatinput.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "controls/zemboeditstyle.h"

CZemboFloatInput::CZemboFloatInput(QWidget* parent, unsigned editStyle) : QLineEdit(parent) {
    zembo::ApplyEditStyle(*this, editStyle);
}

void CZemboFloatInput::Init(IFloatInputSink* sink, QWidget* focusWnd, int id) {
    m_pSink = sink;
    m_hFocusWnd = focusWnd;
    m_nId = id;
    hide();
}

void CZemboFloatInput::Show(const QRect& rect, const QString& text, int userData) {
    if (m_bEditing)
        EndEditing();
    m_userData = userData;
    m_bCommit = true;
    setText(text);
    setGeometry(rect);
    show();
    update();
    setFocus(Qt::OtherFocusReason);
}

void CZemboFloatInput::CancelEdit() {
    if (!m_bEditing)
        return;
    m_bCommit = false;
    EndEditing();
}

bool CZemboFloatInput::PreTranslateKey(const QEvent* event) {
    if (!m_bEditing || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_bCommit = true;
    else if (key == Qt::Key_Escape)
        m_bCommit = false;
    else
        return false;
    EndEditing();
    return true;
}

// If the focus widget cannot take the focus (hidden, disabled, none), the focus is cleared
// instead, so that an editing always ends when asked to.
void CZemboFloatInput::EndEditing() {
    if (m_hFocusWnd)
        m_hFocusWnd->setFocus(Qt::OtherFocusReason);
    if (m_bEditing)
        clearFocus();
}

// A popup (the edit's own context menu) neither starts nor ends an editing.
void CZemboFloatInput::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason && m_bEditing)
        return;
    m_bEditing = true;
    selectAll();
}

void CZemboFloatInput::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || !m_bEditing)
        return;
    m_bEditing = false;
    hide();
    // When the window is deactivated, the owner gets the focus back on return, not the hidden
    // input.
    if (m_hFocusWnd && window()->focusWidget() == this)
        m_hFocusWnd->setFocus(Qt::OtherFocusReason);
    if (!m_pSink)
        return;
    if (m_bCommit)
        m_pSink->OnFloatInputCommit(this, m_nId, m_userData);
    else
        m_pSink->OnFloatInputCancel(this, m_nId, m_userData);
}
