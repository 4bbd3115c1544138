/*
 * Paints one line of text over the face colour, reading the text, alignment and system colours
 * afresh at each paint, so a new text needs only a repaint.
 */
#include "controls/zembolable.h"

#include <QApplication>
#include <QPainter>

#include "controls/zembobitmap.h"

CZemboLable::CZemboLable(QWidget* parent, const QRect& rect, const QString& text, int align, int id)
    : CZemboCtrlBase(parent, rect, id), m_strText(text), m_nAlign(align & 0xF) {}

void CZemboLable::SetText(const QString& text) {
    m_strText = text;
    update();
}

void CZemboLable::DoPaint(QPainter& dc, const QRect& client) {
    const QPalette sys = SysPalette();
    CZemboBitmap::FillSolid(dc, client, CZemboBitmap::SysColor(sys, QPalette::Button));
    // Leaves 2 pixels free at each side: a client 100 wide gives the text 96.
    const QRect textRect = client.adjusted(2, 0, -2, 0);
    int horizontal = Qt::AlignLeft;
    // Right is tested first, so an alignment of 3, with both bits set, is right aligned.
    if (m_nAlign & kAlignRight)
        horizontal = Qt::AlignRight;
    else if (m_nAlign & kAlignCenter)
        horizontal = Qt::AlignHCenter;
    dc.setFont(QApplication::font());
    dc.setPen(CZemboBitmap::SysColor(sys, QPalette::ButtonText));
    // drawText clips to the rectangle: a long text is cut at the margin, on one line.
    dc.drawText(textRect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, m_strText);
}
