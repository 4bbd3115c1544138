/*
 * Runs a row of items inside one widget: layout gives each item its rectangle, and painting and
 * hit-testing both work from it. A toggle item flips and reports on the press. A press item keeps
 * its index in m_nPressedItem under the mouse capture until the release, or the loss of the
 * capture, clears it.
 */
#include "controls/zembogroupbtn.h"

#include <QApplication>
#include <QPainter>
#include <qdrawutil.h>

#include "controls/zembobitmap.h"

CZemboGroupBtn::CZemboGroupBtn(QWidget* parent, const QRect& rect, int id)
    : CZemboCtrlBase(parent, rect, id) {}

int CZemboGroupBtn::AddItem(const QString& text, int id, int imageIndex, bool redraw) {
    Item item;
    item.text = text;
    item.id = id;
    item.imageIndex = imageIndex;
    m_items.push_back(item);
    // The repaint alone does not show the new item: DoPaint skips it until DoLayout has given it a
    // rectangle.
    if (redraw)
        update();
    return static_cast<int>(m_items.size()) - 1;
}

void CZemboGroupBtn::SetItemToggle(int index, bool on, bool redraw) {
    if (!IsValidIndex(index) || m_items[static_cast<std::size_t>(index)].toggle == on)
        return;
    // The check is left as it is; it shows only while the item is a toggle.
    m_items[static_cast<std::size_t>(index)].toggle = on;
    if (redraw)
        update();
}

void CZemboGroupBtn::SetItemCheck(int index, bool on, bool redraw) {
    if (!IsValidIndex(index) || m_items[static_cast<std::size_t>(index)].checked == on)
        return;
    m_items[static_cast<std::size_t>(index)].checked = on;
    if (redraw)
        update();
}

bool CZemboGroupBtn::IsItemChecked(int index) const {
    return IsValidIndex(index) && m_items[static_cast<std::size_t>(index)].checked;
}

// The inset is applied twice at the top and bottom: once as the border, once inside it.
void CZemboGroupBtn::DoLayout(const QRect& client) {
    const QRect border = client.marginsRemoved(m_rcInset);
    const int top = border.top() + m_rcInset.top();
    // QRect::bottom() is the last row inside, so the exclusive end comes from top plus height. In
    // a client 40 high the border starts at 4 and is 32 high, so items run from 8 up to 32.
    const int bottom = border.top() + border.height() - m_rcInset.bottom(); // exclusive
    int x = m_rcInset.left();
    for (Item& item : m_items) {
        item.rect = QRect(x, top, m_nItemWidth, bottom - top);
        x += m_nItemWidth;
    }
}

void CZemboGroupBtn::DoPaint(QPainter& dc, const QRect& client) {
    const QPalette sys = SysPalette();
    const QColor face = CZemboBitmap::SysColor(sys, QPalette::Button);
    const QColor text = CZemboBitmap::SysColor(sys, QPalette::ButtonText);
    CZemboBitmap::FillSolid(dc, client, face);
    dc.setFont(QApplication::font());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.rect.isEmpty())
            continue;
        // A press item stays down for the whole hold, even when the pointer leaves it.
        const bool down = item.toggle ? item.checked : static_cast<int>(i) == m_nPressedItem;
        qDrawWinButton(&dc, item.rect, sys, down, nullptr);
        CZemboBitmap::FillSolid(dc, item.rect.adjusted(2, 2, -2, -2), face);
        CZemboBitmap::DrawImageAndText(dc, item.rect, item.text, text, m_imageList, item.imageIndex,
                                       isEnabled(), down, sys);
    }
}

bool CZemboGroupBtn::DoLButtonDown(int x, int y) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.rect.isEmpty() || !item.rect.contains(x, y))
            continue;
        if (item.toggle) {
            item.checked = !item.checked;
            // Sent after the flip, so the handler sees the new check. The item is not used after
            // this call, because a handler that adds items may reallocate the vector.
            emit commandNotify(this, item.id, kCodeClicked);
        } else {
            m_nPressedItem = static_cast<int>(i);
            SetCapture();
        }
        return true;
    }
    return false;
}

bool CZemboGroupBtn::DoLButtonUp(int x, int y) {
    if (m_nPressedItem < 0)
        return false;
    // Copied because DoCaptureChanged resets the member, and a reset while the capture is being
    // released must not lose the index.
    const int pressed = m_nPressedItem;
    // Without the capture the press ends with no notification.
    if (IsCaptureHeld()) {
        ReleaseCapture();
        // The test is against the whole group: a press on item 0 released over item 2 still
        // reports item 0. Index and kind are checked again, since the items may have changed
        // during the hold.
        if (rect().contains(x, y) && IsValidIndex(pressed) &&
            !m_items[static_cast<std::size_t>(pressed)].toggle)
            emit commandNotify(this, m_items[static_cast<std::size_t>(pressed)].id, kCodeClicked);
    }
    // Written after the notification, so the handler must not delete the group.
    m_nPressedItem = -1;
    return true;
}

bool CZemboGroupBtn::DoCaptureChanged() {
    // Nothing is lost while a grab is still held. Otherwise the press is dropped without notifying
    // the parent.
    if (IsCaptureHeld() || m_nPressedItem < 0)
        return false;
    m_nPressedItem = -1;
    return true;
}
