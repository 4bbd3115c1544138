/*
 * Keeps the state of a progress bar that has no widget of its own and draws it with the owner's
 * painter. Setters store values, SetPos also requests a repaint from the owner, and Draw turns the
 * position into a bar length.
 */
#include "controls/zemboprogress.h"

#include <QMetaObject>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include "controls/zembobitmap.h"

void CZemboProgress::Create(QWidget* parent, const QRect& rect) {
    m_pParent = parent;
    m_rect = rect;
}

void CZemboProgress::SetBackBitmap(const QImage& bitmap, const QMargins& margins) {
    m_backBitmap = bitmap;
    m_backMargins = margins;
}

void CZemboProgress::SetBarBitmap(const QImage& bitmap, const QMargins& margins) {
    m_barBitmap = bitmap;
    m_barMargins = margins;
}

void CZemboProgress::SetRect(const QRect& rect, bool redraw) {
    m_rect = rect;
    if (redraw)
        Invalidate();
}

void CZemboProgress::SetRange(int minimum, int maximum) {
    m_nMin = minimum;
    m_nMax = maximum;
}

void CZemboProgress::SetPos(int pos) {
    // Stored before the repaint is requested, so the Draw that follows reads this position or a
    // newer one.
    m_nPos.store(pos);
    if (!m_pParent)
        return;
    // Widgets are repainted on their own thread only: from elsewhere the request is queued there.
    if (QThread::currentThread() == m_pParent->thread())
        Invalidate();
    else
        QMetaObject::invokeMethod(
            m_pParent, [this] { Invalidate(); }, Qt::QueuedConnection);
}

void CZemboProgress::Invalidate() const {
    if (m_pParent)
        m_pParent->update(m_rect);
}

void CZemboProgress::Draw(QPainter& dc) const {
    if (m_rect.isEmpty())
        return;
    CZemboBitmap::StretchNineGrid(m_backBitmap, dc, m_rect, m_backMargins);

    int pos = m_nPos.load();
    if (pos < m_nMin)
        pos = m_nMin;
    if (pos > m_nMax)
        pos = m_nMax;
    // Also guards the division below: a position above the minimum after limiting means the
    // maximum is above it too.
    if (pos <= m_nMin)
        return;

    // The bar's length is measured between its end margins, so a bar is never shorter than both
    // ends.
    const QRect area = m_rect.marginsRemoved(m_barInsets);
    const QRect track = area.marginsRemoved(m_barMargins);
    // Converted before subtracting, so a very wide range cannot overflow int.
    const double ratio =
        (static_cast<double>(pos) - m_nMin) / (static_cast<double>(m_nMax) - m_nMin);
    // With a rectangle 200 wide and all margins 4, the area is 192 and the track 184; position 25
    // of 0 to 100 gives length 46 and a bar of 54.
    const int length = static_cast<int>(track.width() * ratio);
    const QRect bar(area.left(), area.top(), m_barMargins.left() + length + m_barMargins.right(),
                    area.height());
    CZemboBitmap::StretchNineGrid(m_barBitmap, dc, bar, m_barMargins);
}
