// The read-only table of the whole written-out program shown by the preview dialog.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <utility>

#include "doc/writtenoutpicks.h"
#include "grid/gridgeometry.h"
#include "grid/gridscrollarea.h"
#include "grid/scrollscale.h"
#include "res/imagelist.h"

class CPanelPreview : public CGridScrollArea {
    Q_OBJECT

public:
    // The panel shows `allPicks`; its scroll ranges follow from them at once.
    explicit CPanelPreview(CWrittenOutPicks allPicks, QWidget* parent = nullptr);

    const CWrittenOutPicks& GetAllPicks() const { return m_allPicks; }
    // The picks the latest comparison found to differ, marked as in the grid.
    void SetComparedPicks(std::function<bool(const CPickRow&)> marked) {
        m_comparedPicks = std::move(marked);
    }
    // The title bar's text with the number of rows.
    QString GetTitleText() const;
    // Scroll positions in cells of 16 px; the vertical one may exceed what the bar carries.
    int GetHScrollPos() const;
    std::uint64_t GetVScrollPos() const { return m_nVScrollPos; }
    std::uint64_t GetVScrollMax() const { return m_nVScrollMax; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyScrollInfo();
    std::uint64_t GetVScrollLast() const;
    void OnVScrollAction(int action);
    void OnVScrollValueChanged(int bar);
    void ShowVScrollPos();

    int m_nHScrollMax = grid::kHScrollMax;
    std::uint64_t m_nVScrollMax = grid::kVScrollMaxInitial;
    QFont m_font;
    QImage m_bmpTitle;
    CImageList m_imlMark;
    CWrittenOutPicks m_allPicks;
    std::function<bool(const CPickRow&)> m_comparedPicks;
    std::uint64_t m_nVScrollPos = 0;
    CScrollScale m_vScale;
};
