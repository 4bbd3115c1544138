/*
 * Scrolls through and paints a list of picks too long for a scroll bar's int range. The first
 * visible row lives in m_nVScrollPos, and the vertical bar merely mirrors it through m_vScale. Bar
 * actions and keys change that row in OnVScrollAction, and bare value changes arrive in
 * OnVScrollValueChanged; both then request a repaint. Whatever alters row height, view or viewport
 * size must go through ApplyScrollInfo, which refits ranges and position before the next paint.
 * Painting composes the chosen view off screen, starting at that row.
 */
#include "grid/panelpreview.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "controls/zembobitmap.h"
#include "grid/gridpainter.h"
#include "res/pictures.h"
#include "res/texts.h"

namespace {
constexpr int kCell = grid::kCellSize;
constexpr QColor kFindingMark{220, 0, 0};
} // namespace

CPanelPreview::CPanelPreview(CWrittenOutPicks allPicks, QWidget* parent)
    : CGridScrollArea(parent), m_allPicks(std::move(allPicks)) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers the whole viewport from its buffer, so Qt need not erase the background
    // first, which could flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::ArrowCursor);

    m_font = grid::MakePanelFont(QApplication::font());
    m_bmpTitle = res::GetBitmap(res::IDB_HEADER_GRADIENT);
    m_imlMark = res::LoadImageList(res::IDB_MARK);

    // QAbstractSlider emits actionTriggered after moving its slider position but before changing
    // its value, which lets OnVScrollAction replace the target.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &CPanelPreview::OnVScrollAction);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CPanelPreview::OnVScrollValueChanged);

    m_nHScrollMax = grid::kHScrollMax;
    // Must be set before ApplyScrollInfo, which derives the last scroll position from it.
    m_nVScrollMax = m_allPicks.size() + grid::kVScrollExtra;
    ApplyScrollInfo();
}

QString CPanelPreview::GetTitleText() const {
    return ui::Tr(ui::kPreviewTitle)
        .replace(QStringLiteral("%ld"), QString::number(m_allPicks.size()));
}

void CPanelPreview::SetCloth(const std::vector<CLoopBody>& loopBodies, const SLoomSetup& setup,
                             MarkFinder findMarks) {
    m_cloth.emplace(loopBodies, setup);
    m_findMarks = std::move(findMarks);
    // Marks found for the previous cloth are dropped; the next PaintCloth asks the new finder.
    m_marked.reset();
    viewport()->update();
}

void CPanelPreview::SetView(EView view) {
    // Refusing the cloth view while there is no cloth lets PaintCloth dereference m_cloth
    // unchecked.
    if (view == m_view || (view == EView::Cloth && !m_cloth))
        return;
    m_view = view;
    ApplyScrollInfo();
}

void CPanelPreview::SetClothCell(int pixels) {
    // The lower bound of 1 also keeps the divisions by the row height valid.
    m_nClothCell = std::clamp(pixels, kMinClothCell, kMaxClothCell);
    ApplyScrollInfo();
}

int CPanelPreview::GetRowHeight() const {
    return m_view == EView::Cloth ? m_nClothCell : kCell;
}

int CPanelPreview::GetHScrollPos() const {
    return horizontalScrollBar()->value();
}

// The largest first row. A cloth of 100 picks with 8 px cells in a 160 px viewport gives a page of
// 21 and a last position of 80, so rows 80 to 99 fill the view.
std::uint64_t CPanelPreview::GetVScrollLast() const {
    const std::uint64_t page =
        static_cast<std::uint64_t>(viewport()->height() / GetRowHeight() + 1);
    // The cloth has no title rows: its last page ends with the last pick.
    const std::uint64_t max = m_view == EView::Cloth ? m_allPicks.size() : m_nVScrollMax;
    // The values are unsigned, so content shorter than a page must yield 0 rather than wrap
    // around.
    return max + 1 > page ? max + 1 - page : 0;
}

// Range and page of both bars; the positions stay unless they no longer fit.
void CPanelPreview::ApplyScrollInfo() {
    // The warp repeats its threading to any width: the cloth has nothing to scroll sideways to.
    const int hPage = viewport()->width() / kCell + 1;
    horizontalScrollBar()->setPageStep(hPage);
    horizontalScrollBar()->setRange(
        0, m_view == EView::Cloth ? 0 : std::max(0, m_nHScrollMax - hPage + 1));

    // The new limit comes first: the position is clamped to it, and the bar's scale depends on it.
    m_vScale.SetLast(GetVScrollLast());
    m_nVScrollPos = std::min(m_nVScrollPos, m_vScale.GetLast());
    const int vPage = viewport()->height() / GetRowHeight() + 1;
    QScrollBar* bar = verticalScrollBar();
    // A scaled bar keeps the thumb in proportion: its page is as many bar units as rows shown.
    bar->setPageStep(m_vScale.IsScaled()
                         ? std::max(1, m_vScale.ToBar(static_cast<std::uint64_t>(vPage)))
                         : vPage);
    // A shrinking range makes the bar clamp its value and emit valueChanged at once, so
    // m_nVScrollPos must already fit by now.
    bar->setRange(0, m_vScale.GetBarMaximum());
    ShowVScrollPos();
}

void CPanelPreview::ShowVScrollPos() {
    QScrollBar* bar = verticalScrollBar();
    // With signals blocked, the scroll area does not hear of the new value either, so the repaint
    // is requested here.
    const QSignalBlocker block(bar);
    bar->setValue(m_vScale.ToBar(m_nVScrollPos));
    viewport()->update();
}

// Lines, pages and ends move by rows, whatever the bar's scale; the thumb maps back to a row.
void CPanelPreview::OnVScrollAction(int action) {
    const std::uint64_t page =
        static_cast<std::uint64_t>(viewport()->height() / GetRowHeight() + 1);
    const std::uint64_t last = m_vScale.GetLast();
    std::uint64_t pos = m_nVScrollPos;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        if (pos > 0)
            --pos;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        if (pos + 1 <= last)
            ++pos;
        break;
    case QAbstractSlider::SliderPageStepSub:
        pos = pos > page ? pos - page : 0;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        pos = std::min(pos + page, last);
        break;
    case QAbstractSlider::SliderToMinimum:
        pos = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        pos = last;
        break;
    case QAbstractSlider::SliderMove:
        // During a drag the new place is in sliderPosition(); value() still holds the old one.
        pos = m_vScale.FromBar(verticalScrollBar()->sliderPosition());
        break;
    default:
        return;
    }
    if (pos == m_nVScrollPos)
        return;
    m_nVScrollPos = pos;
    // The bar adopts this slider position as its value once the signal returns. The valueChanged
    // that follows matches m_nVScrollPos, stored just before, and is ignored.
    verticalScrollBar()->setSliderPosition(m_vScale.ToBar(pos));
    viewport()->update();
}

// Changes that bypass the actions (the bar's "scroll here") arrive as a bare bar value.
void CPanelPreview::OnVScrollValueChanged(int bar) {
    // On a scaled bar several rows share one value: with a last row of 2^32, about four rows fall
    // on each of the 2^30 units. Mapping back a value that already matches would lose the exact
    // row.
    if (bar == m_vScale.ToBar(m_nVScrollPos))
        return;
    m_nVScrollPos = m_vScale.FromBar(bar);
    viewport()->update();
}

void CPanelPreview::scrollContentsBy(int, int) {
    viewport()->update();
}

void CPanelPreview::resizeEvent(QResizeEvent* event) {
    CGridScrollArea::resizeEvent(event);
    ApplyScrollInfo();
}

// The focus policy is NoFocus, so a click has to take the focus explicitly before the paging keys
// work.
void CPanelPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CPanelPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CPanelPreview::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void CPanelPreview::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

// Page Up/Down and Home/End page and go to the ends; Enter and Escape reach the dialog.
void CPanelPreview::keyPressEvent(QKeyEvent* event) {
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        event->ignore();
        return;
    }
    // Triggering the bar's action sends keys through OnVScrollAction, so they move by exact rows
    // like clicks on the bar.
    verticalScrollBar()->triggerAction(action);
}

// The dialog's view commands; the event goes no further.
void CPanelPreview::contextMenuEvent(QContextMenuEvent* event) {
    if (!actions().isEmpty())
        QMenu::exec(actions(), event->globalPos(), nullptr, this);
    event->accept();
}

void CPanelPreview::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    QImage buffer = CZemboBitmap::MakePaintBuffer(*viewport(), size);
    {
        // The block ends this painter before the finished buffer is copied to the viewport.
        QPainter painter(&buffer);
        painter.fillRect(QRect(QPoint(0, 0), size), grid::kPanelGrey);
        if (m_view == EView::Cloth)
            PaintCloth(painter, size);
        else
            PaintProgram(painter, size);
    }
    QPainter(viewport()).drawImage(0, 0, buffer);
}

// The grid's paint steps without selection, count boxes or focus frame; drawn also when empty.
void CPanelPreview::PaintProgram(QPainter& painter, QSize size) const {
    const grid::CGridGeometry geometry(size.width(), GetHScrollPos(),
                                       static_cast<std::int64_t>(m_nVScrollPos),
                                       static_cast<std::int64_t>(m_allPicks.size()));
    const grid::PickSource picks = [this](std::int64_t row) -> const CPickRow& {
        return m_allPicks[static_cast<std::uint64_t>(row)];
    };
    const QFont uiFont = QApplication::font();
    const grid::CGridPaintInput in{geometry, size.height(), picks,      nullptr,
                                   uiFont,   m_font,        m_bmpTitle, m_imlMark};
    // Later steps draw over earlier ones, so the order matters: comparison marks go over the data
    // rows, and the title and headings come last.
    grid::PaintDataRows(painter, in);
    grid::PaintRowNumbers(painter, in);
    if (m_comparedPicks)
        grid::PaintComparedRows(painter, in, m_comparedPicks);
    grid::PaintBand(painter, in);
    grid::PaintTitleBar(painter, in, GetTitleText());
    grid::PaintGroupHeader(painter, in);
    grid::PaintColumnNumbers(painter, in);
}

// Only the rows in sight are computed, so a program of billions of picks paints like a short one.
void CPanelPreview::PaintCloth(QPainter& painter, QSize size) const {
    const int cell = m_nClothCell;
    // Rounded up so that a partly visible end is drawn too: 200 px wide with 8 px cells leaves 194
    // px, hence 25 ends. A viewport narrower than the mark strip gives 0.
    const int ends = std::max(0, (size.width() - kMarkWidth + cell - 1) / cell);
    const std::uint64_t picks = m_cloth->GetPickCount();
    if (!m_marked)
        m_marked = m_findMarks ? m_findMarks() : std::set<const CPickRow*>{};
    std::vector<SRgb> colours(static_cast<std::size_t>(ends));
    // One pixel per end, reused for each row and stretched to cell size when drawn.
    QImage row(ends, 1, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); y += cell) {
        const std::uint64_t pick = m_nVScrollPos + static_cast<std::uint64_t>(y / cell);
        // Below the last pick the grey background stays.
        if (pick >= picks)
            break;
        m_cloth->GetRow(pick, 0, colours);
        auto* line = reinterpret_cast<QRgb*>(row.scanLine(0));
        for (int e = 0; e < ends; ++e) {
            const SRgb c = colours[static_cast<std::size_t>(e)];
            line[e] = qRgb(c.r, c.g, c.b);
        }
        painter.drawImage(QRect(kMarkWidth, y, ends * cell, cell), row);
        // Marks match by address, so the finder must return pointers to the very rows m_allPicks
        // refers to, not to copies. The bar is one pixel narrower than its strip, leaving a gap
        // before the cloth.
        if (m_marked->contains(&m_allPicks[pick]))
            painter.fillRect(QRect(0, y, kMarkWidth - 1, cell), kFindingMark);
    }
}
