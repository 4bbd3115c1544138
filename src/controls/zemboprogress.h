// A windowless progress bar painted by its owner: a nine-grid background and a bar that follows the
// position.
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>
#include <atomic>

class QPainter;
class QWidget;

// The owner creates it with Create, and calls Draw from its own paintEvent with the painter it
// paints into. SetPos may be called from any thread (the download worker): it stores the position
// atomically and asks the owner's thread to repaint the bar's rectangle. Every other call is made
// on the owner's thread. The owner must outlive the bar, and the bar its last SetPos.
class CZemboProgress {
public:
    CZemboProgress() = default;
    CZemboProgress(const CZemboProgress&) = delete;
    CZemboProgress& operator=(const CZemboProgress&) = delete;

    // `rect` is in the owner's client coordinates.
    void Create(QWidget* parent, const QRect& rect);

    // The bar keeps its own copies of the pictures; no repaint.
    void SetBackBitmap(const QImage& bitmap, const QMargins& margins);
    void SetBarBitmap(const QImage& bitmap, const QMargins& margins);
    // Distance of the bar area from the rectangle's edges; no repaint.
    void SetBarInsets(const QMargins& insets) { m_barInsets = insets; }
    // With `redraw`, the new rectangle is repainted (only the new one).
    void SetRect(const QRect& rect, bool redraw);
    QRect GetRect() const { return m_rect; }
    // No repaint: the caller sets a position next.
    void SetRange(int minimum, int maximum);
    // Stored as it is; drawn limited to the range. Callable from any thread.
    void SetPos(int pos);
    int GetPos() const { return m_nPos.load(); }
    // Asks the owner to repaint the bar's rectangle.
    void Invalidate() const;

    void Draw(QPainter& dc) const;

private:
    QWidget* m_pParent = nullptr;
    QRect m_rect;
    QImage m_backBitmap;
    QMargins m_backMargins{4, 4, 4, 4};
    QImage m_barBitmap;
    QMargins m_barMargins{4, 4, 4, 4};
    QMargins m_barInsets{4, 4, 4, 4};
    int m_nMin = 0;
    int m_nMax = 100;
    std::atomic<int> m_nPos{0};
};
