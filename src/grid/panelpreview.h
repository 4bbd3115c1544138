// The read-only table of the whole written-out program shown by the preview dialog, and the cloth
// the program weaves on the loom, in its place at the user's choice.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "doc/writtenoutpicks.h"
#include "grid/gridgeometry.h"
#include "grid/gridscrollarea.h"
#include "grid/scrollscale.h"
#include "loom/cloth.h"
#include "res/imagelist.h"

class CPanelPreview : public CGridScrollArea {
    Q_OBJECT

public:
    // The panel shows `allPicks`; its scroll ranges follow from them at once.
    explicit CPanelPreview(CWrittenOutPicks allPicks, QWidget* parent = nullptr);

    const CWrittenOutPicks& GetAllPicks() const { return m_allPicks; }

    enum class EView { Program, Cloth };
    // The picks of the loop bodies whose rows carry a mark at the cloth's left.
    using MarkFinder = std::function<std::set<const CPickRow*>()>;
    // The cloth of `loopBodies` (those of the panel's picks, alive while it shows them) on the
    // loom `setup`. The marks are asked of `findMarks` when the cloth is first painted: finding
    // them follows the stored picks, which a preview shown as the program need not wait for.
    void SetCloth(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup,
                  MarkFinder findMarks);
    // The cloth view needs a cloth; the view keeps its first row in sight.
    void SetView(EView view);
    EView GetView() const { return m_view; }
    // The side of a cloth cell in pixels, 1 to 16; the program view keeps its cells.
    static constexpr int kMinClothCell = 1;
    static constexpr int kMaxClothCell = 16;
    void SetClothCell(int pixels);
    int GetClothCell() const { return m_nClothCell; }
    // Width of the mark strip left of the cloth.
    static constexpr int kMarkWidth = 6;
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
    // Height of a row of the view shown, in pixels.
    int GetRowHeight() const;
    void PaintProgram(QPainter& painter, QSize size) const;
    void PaintCloth(QPainter& painter, QSize size) const;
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
    EView m_view = EView::Program;
    int m_nClothCell = 8;
    std::optional<CCloth> m_cloth;
    MarkFinder m_findMarks;
    mutable std::optional<std::set<const CPickRow*>> m_marked; // found at the first cloth paint
};
