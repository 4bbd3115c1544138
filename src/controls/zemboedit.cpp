/*
 * Hosts a real line edit inside a painted frame and passes its text changes on to the parent. The
 * constructor styles the inner edit, connects it and places it; layout and painting use the same
 * inset, so the sunken edge follows the edit when the size changes.
 */
#include "controls/zemboedit.h"

#include <QFocusEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "controls/zembobitmap.h"
#include "controls/zemboeditstyle.h"

CZemboEdit_CChildEdit::CZemboEdit_CChildEdit(QWidget* parent) : QLineEdit(parent) {}

void CZemboEdit_CChildEdit::SetTextFromStart(const QString& text) {
    setText(text);
    setCursorPosition(0);
}

// A popup (the edit's own context menu) does not end the focus: the selection is left alone.
void CZemboEdit_CChildEdit::focusInEvent(QFocusEvent* event) {
    // When a popup closes, the flag is still set from before, so the selection the user had made
    // survives.
    if (!m_bSelectOnFocus) {
        m_bSelectOnFocus = true;
        selectAll();
    }
    QLineEdit::focusInEvent(event);
}

void CZemboEdit_CChildEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        m_bSelectOnFocus = false;
    QLineEdit::focusOutEvent(event);
}

CZemboEdit::CZemboEdit(QWidget* parent, const QRect& rect, unsigned editStyle, int id)
    : CZemboCtrlBase(parent, rect, id), m_edit(new CZemboEdit_CChildEdit(this)) {
    zembo::ApplyEditStyle(*m_edit, editStyle);
    setFocusProxy(m_edit);
    const int editId = DefaultId(m_edit, 0);
    connect(m_edit, &QLineEdit::textChanged, this,
            [this, editId] { emit commandNotify(m_edit, editId, kCodeEditChange); });
    // A virtual call made during the base's construction cannot reach this override, so the inner
    // edit is placed here.
    DoLayout(this->rect());
}

// The sunken edge lies 2 pixels inside the client area, just around the inner edit.
void CZemboEdit::DoPaint(QPainter& dc, const QRect& client) {
    const QPalette sys = SysPalette();
    CZemboBitmap::FillSolid(dc, client, CZemboBitmap::SysColor(sys, QPalette::Button));
    // A client of 100 x 24 puts the edit at (4, 4) with 92 x 16 and the edge at (2, 2) with 96 x
    // 20.
    const QRect edge = client.marginsRemoved(m_rcInset).marginsAdded(QMargins(2, 2, 2, 2));
    if (!edge.isEmpty())
        qDrawWinPanel(&dc, edge, sys, true, nullptr);
}

void CZemboEdit::DoLayout(const QRect& client) {
    m_edit->setGeometry(client.marginsRemoved(m_rcInset));
}
