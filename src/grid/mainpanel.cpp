/*
 * Sets up the pick grid's widget, keeps its scroll bars in step with the document and draws it at
 * any zoom. Cell positions are worked out in unzoomed grid pixels; GridSize and ToGrid convert
 * from viewport pixels, ToDevice converts back. GetGeometry combines that size with both bar
 * positions and the pick count, and painting and mouse handling build on it. A change of size,
 * pick count or zoom therefore has to go through ApplyScrollInfo, which refits the bars and moves
 * an open value entry along with its cell.
 */
#include "grid/mainpanel.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "controls/zemboeditstyle.h"
#include "grid/mainpanelhost.h"
#include "res/pictures.h"
#include "res/texts.h"

namespace {
constexpr unsigned kInputStyle = zembo::kEditCenter | zembo::kEditNumber;
// 50 ms gives up to 20 AutoScrollStep calls a second while a drag is held past an edge.
constexpr int kAutoScrollIntervalMs = 50;
} // namespace

// The base class is built before the members, so viewport() already exists when the three inputs
// are given it.
CMainPanel::CMainPanel(IMainPanelHost& host, CDocSession& session, QWidget* parent)
    : CGridScrollArea(parent), m_inputLoopCount(viewport(), kInputStyle),
      m_inputPickCount(viewport(), kInputStyle), m_inputValue(viewport(), kInputStyle),
      m_host(host), m_session(session) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The panel takes the focus itself where a click calls for it, never on any click.
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers the whole viewport from its back buffer, so Qt need not erase the
    // background first, which would flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Without tracking, move events arrive only while a button is down, and the cursor would not
    // change as the mouse passes over the headers and channels.
    viewport()->setMouseTracking(true);

    m_uiFont = QApplication::font();
    m_font = grid::MakePanelFont(m_uiFont);
    m_bmpTitle = res::GetBitmap(res::IDB_HEADER_GRADIENT);
    m_imlMark = res::LoadImageList(res::IDB_MARK);
    m_curColumn = res::GetCursor(res::ECursor::DownArrow);
    m_curRow = res::GetCursor(res::ECursor::RightArrow);

    const std::pair<CZemboFloatInput*, int> inputs[] = {{&m_inputLoopCount, kIdLoopCount},
                                                        {&m_inputPickCount, kIdPickCount},
                                                        {&m_inputValue, kIdValue}};
    for (const auto& [input, id] : inputs) {
        input->setFont(m_uiFont);
        input->Init(this, this, id);
    }

    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::actionTriggered, this, [this] { OnScrollAction(); });
        // Pressing the slider already cancels an open value entry, before the position has
        // changed.
        connect(bar, &QScrollBar::sliderPressed, this, [this] { OnScrollAction(); });
        // A position set without an action (the bar's "scroll here") moves the cells as well; a
        // position clamped by a new range is no scroll command.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_bApplyingScrollInfo)
                OnScrollAction();
        });
    }
    m_autoScroll.setInterval(kAutoScrollIntervalMs);
    connect(&m_autoScroll, &QTimer::timeout, this, [this] { AutoScrollStep(); });
    ApplyScrollInfo();
}

CLoopBody* CMainPanel::GetCurLoopBody() const {
    const int index = GetCurLoopBodyIndex();
    // The body is looked up anew on each call, because both the document and the host's current
    // item can change between calls.
    return index < 0 ? nullptr : &m_session.GetDoc()->GetLoopBody(index);
}

int CMainPanel::GetCurLoopBodyIndex() const {
    const CWeaveDoc* doc = m_session.GetDoc();
    if (!doc)
        return -1;
    // The host's index is checked against the document, so an item that has no loop body there
    // counts as none selected.
    const int index = m_host.GetCurrentLoopBodyItem();
    if (index < 0 || index >= doc->GetLoopBodyCount())
        return -1;
    return index;
}

int CMainPanel::GetCurPickCount() const {
    const CLoopBody* body = GetCurLoopBody();
    return body ? body->GetPickCount() : 0;
}

void CMainPanel::ResetSelection(bool clear) {
    if (clear)
        m_selection = {};
    Invalidate();
}

void CMainPanel::UpdateScrollRanges() {
    if (const CLoopBody* body = GetCurLoopBody()) {
        m_nHScrollMax = grid::kHScrollMax;
        m_nVScrollMax = body->GetPickCount() + grid::kVScrollExtra;
    }
    ApplyScrollInfo();
}

void CMainPanel::ApplyScrollInfo() {
    // Ranges count cells up to a maximum M with a page of P cells, so the last position a page can
    // start at is M - P + 1: that is the QScrollBar's maximum.
    const auto apply = [](QScrollBar* bar, int maximum, int clientExtent) {
        // The cell cut off at the edge counts too: 400 px give 400 / 16 + 1 = 26 cells. With a
        // maximum of 100 the last position is then 100 - 26 + 1 = 75.
        const int page = clientExtent / grid::kCellSize + 1;
        bar->setPageStep(page);
        bar->setRange(0, std::max(0, maximum - page + 1));
    };
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_bApplyingScrollInfo = true;
    apply(horizontalScrollBar(), m_nHScrollMax, GridSize().width());
    apply(verticalScrollBar(), m_nVScrollMax, GridSize().height());
    m_bApplyingScrollInfo = false;
    // A clamped position keeps an open value entry over its cell.
    const QPoint moved =
        before - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // When the position drops from 10 to 7, moved is 3 cells and the entry goes down by 3 * 16 =
    // 48 px, or 72 px at 150 %.
    if (m_inputValue.isVisible() && !moved.isNull())
        m_inputValue.move(m_inputValue.pos() +
                          moved * grid::kCellSize * m_nZoom / grid::kZoomNormal);
}

grid::CGridGeometry CMainPanel::GetGeometry() const {
    return grid::CGridGeometry(GridSize().width(), horizontalScrollBar()->value(),
                               verticalScrollBar()->value(), GetCurPickCount());
}

void CMainPanel::Invalidate() {
    viewport()->update();
}

void CMainPanel::ScrollCellIntoView(int column, int row) {
    if (row < 0 || row >= GetCurPickCount() || column < 0 || column >= grid::kColumnCount)
        return;
    // Positions at scroll position 0; the rows scroll beneath the fixed band.
    const grid::CGridGeometry unscrolled(GridSize().width(), 0, 0, GetCurPickCount());
    const QRect cell = unscrolled.GetCellRect(column, row);
    const int band = unscrolled.GetBandRect().height();
    const int rowHeader = unscrolled.GetChannelRect().left();
    // Rounds down at the near edge and up at the far one, so that the whole cell shows. With end
    // 500 and extent 390, 110 px are hidden: (110 + 15) / 16 = 7 cells, or 112 px. A changed
    // position also cancels an open value entry through OnScrollAction, so scroll before opening
    // one.
    const auto fit = [](QScrollBar* bar, int first, int end, int extent) {
        const int shown = bar->value() * grid::kCellSize;
        if (first < shown)
            bar->setValue(first / grid::kCellSize);
        else if (end > shown + extent)
            bar->setValue((end - extent + grid::kCellSize - 1) / grid::kCellSize);
    };
    fit(verticalScrollBar(), cell.top() - band, cell.top() + cell.height() - band,
        GridSize().height() - band);
    fit(horizontalScrollBar(), std::max(0, cell.left() - rowHeader), cell.left() + cell.width(),
        GridSize().width());
}

void CMainPanel::resizeEvent(QResizeEvent*) {
    ApplyScrollInfo();
}

void CMainPanel::focusInEvent(QFocusEvent*) {
    m_bFocused = true;
    Invalidate();
}

void CMainPanel::focusOutEvent(QFocusEvent*) {
    m_bFocused = false;
    // Switching windows during a drag takes the mouse away as well.
    if (m_nDragKind != kDragNone)
        EndDrag();
    Invalidate();
}

void CMainPanel::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = size * ratio;
    // The buffer is kept between paints and replaced when its pixel count changes: 800 x 600 at a
    // ratio of 1.5 needs 1200 x 900.
    if (m_backBuffer.size() != pixels) {
        m_backBuffer = QImage(pixels, QImage::Format_RGB32);
        m_backBuffer.setDevicePixelRatio(ratio);
    }
    {
        // The enclosing block ends this painter before the buffer is drawn to the viewport.
        QPainter painter(&m_backBuffer);
        // Filled before scaling, since size is in viewport pixels. Without a loop body this grey
        // is all that shows.
        painter.fillRect(QRect(QPoint(0, 0), size), grid::kPanelGrey);
        if (m_nZoom != grid::kZoomNormal) {
            const qreal scale = static_cast<qreal>(m_nZoom) / grid::kZoomNormal;
            painter.scale(scale, scale);
        }
        const QSize shown = GridSize();
        if (CLoopBody* body = GetCurLoopBody()) {
            const grid::CGridGeometry geometry = GetGeometry();
            // The explicit return type matters: a deduced one would copy the pick, and the
            // reference handed out would dangle.
            const grid::PickSource picks = [body](std::int64_t row) -> const CPickRow& {
                return body->GetPick(static_cast<int>(row));
            };
            const grid::CGridPaintInput in{geometry, shown.height(), picks,      &m_selection,
                                           m_uiFont, m_font,         m_bmpTitle, m_imlMark};
            grid::PaintDataRows(painter, in);
            grid::PaintRowNumbers(painter, in);
            grid::PaintComparedRows(
                painter, in, [this](const CPickRow& pick) { return m_host.IsComparedPick(pick); });
            // Has to follow the three row steps, which may draw into the band's area, and precede
            // the steps that draw on top of it.
            grid::PaintBand(painter, in);
            const QString title =
                ui::Tr(ui::kGridTitle)
                    .replace(QStringLiteral("%d"), QString::number(GetCurLoopBodyIndex() + 1));
            grid::PaintTitleBar(painter, in, title);
            grid::PaintCountBoxes(painter, in, body->GetLoopCount(), body->GetPickCount());
            grid::PaintGroupHeader(painter, in);
            grid::PaintColumnNumbers(painter, in);
            if (m_bFocused)
                grid::PaintFocusFrame(painter, shown.width(), shown.height());
        }
    }
    QPainter(viewport()).drawImage(0, 0, m_backBuffer);
}

// ---- Zoom ----

QSize CMainPanel::GridSize() const {
    const QSize device = viewport()->size();
    // Rounded up, so that the cells reach the client area's right and bottom edges.
    const auto grid = [this](int extent) {
        // At 150 %, 800 px become 534 grid pixels, which cover 801; rounding down would give 533
        // and leave a strip at the edge.
        return (extent * grid::kZoomNormal + m_nZoom - 1) / m_nZoom;
    };
    return {grid(device.width()), grid(device.height())};
}

QPoint CMainPanel::ToGrid(QPoint device) const {
    const auto grid = [this](int at) {
        // Rounded down also left of and above the client area.
        const int scaled = at * grid::kZoomNormal;
        // At 150 %, -1 becomes -1. Plain division would give 0 and place a point outside the
        // client area on its first pixel.
        return scaled >= 0 ? scaled / m_nZoom : -((-scaled + m_nZoom - 1) / m_nZoom);
    };
    return {grid(device.x()), grid(device.y())};
}

QRect CMainPanel::ToDevice(const QRect& area) const {
    // Edges are scaled, not sizes, so neighbours still meet: at 150 %, a cell from 17 to 33
    // becomes 25 to 49, and the next one starts at 49.
    const auto device = [this](int at) { return at * m_nZoom / grid::kZoomNormal; };
    return grid::MakeRect(device(area.left()), device(area.top()),
                          device(area.left() + area.width()), device(area.top() + area.height()));
}

void CMainPanel::SetZoom(int percent) {
    // Clamping comes before the comparison, so a step past a limit changes nothing and leaves an
    // open entry alone.
    percent = std::clamp(percent, grid::kZoomMin, grid::kZoomMax);
    if (percent == m_nZoom)
        return;
    // An open input would no longer lie over its box or cell: it commits.
    for (CZemboFloatInput* input : {&m_inputLoopCount, &m_inputPickCount, &m_inputValue})
        CommitOpenEntry(*input);
    m_nZoom = percent;
    // The zoom changes how many cells fit, so the pages and ranges are worked out again and a
    // position may be clamped.
    ApplyScrollInfo();
    Invalidate();
}

void CMainPanel::StepZoom(int steps) {
    SetZoom(m_nZoom + steps * grid::kZoomStep);
}

void CMainPanel::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        CGridScrollArea::wheelEvent(event);
        return;
    }
    // Just the sign of the delta counts. A purely sideways turn does not zoom, but the event is
    // still accepted and scrolls nothing.
    if (const int delta = event->angleDelta().y(); delta != 0)
        StepZoom(delta > 0 ? 1 : -1);
    event->accept();
}
