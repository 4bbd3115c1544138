// Mouse, keyboard, scrolling and the three floating inputs of the grid editor.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cstdint>

#include "grid/mainpanel.h"
#include "grid/mainpanelhost.h"

namespace {

constexpr int kMaxCount = 60000; // largest pick count and loop count the grid accepts
constexpr int kMaxValue = 255;
// The value input's user data keeps the row in its upper 16 bits.
constexpr int kMaxValueInputRow = 0xFFFF;

// Decimal integer as typed: optional sign, then digits up to the first other character; no
// digits give 0. Numbers beyond an int saturate, so the field's clamp still applies.
int ParseTypedNumber(const QString& typed) {
    const QString text = typed.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i].unicode() - u'0'), INT64_C(1) << 40);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int ClampToChannels(int column) {
    return std::clamp(column, 0, grid::kChannelColumns - 1);
}
int ClampToValues(int column) {
    return std::clamp(column, grid::kChannelColumns, grid::kColumnCount - 1);
}
// At least 0, then at most rows - 1: -1 for a loop body without picks.
int ClampRow(int row, int rows) {
    return std::min(std::max(row, 0), rows - 1);
}

} // namespace

// ---- Mouse ----

const QCursor* CMainPanel::CursorAt(QPoint p) const {
    if (!viewport()->rect().contains(p))
        return nullptr;
    const grid::CGridGeometry g = GetGeometry();
    const bool inBand = g.GetBandRect().contains(p);
    if (g.GetColumnHeaderRect().contains(p))
        return &m_curColumn;
    if (!inBand && g.GetRowHeaderRect().contains(p))
        return &m_curRow;
    if (!inBand && g.GetChannelRect().contains(p)) {
        switch (m_nMode) {
        case kModeDraw:
            return &m_curDraw;
        case kModeErase:
            return &m_curErase;
        case kModeCopy:
            return &m_curCopy;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

void CMainPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(p);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(p);
}

void CMainPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const grid::CGridGeometry g = GetGeometry();
    if (m_nMode == kModeCopy && g.GetValueRect().contains(p) && !g.GetBandRect().contains(p))
        OpenValueInput(p);
    else
        OnLeftButtonDown(p);
}

void CMainPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!m_bCaptured) {
        if (const QCursor* cursor = CursorAt(p))
            viewport()->setCursor(*cursor);
        else
            viewport()->unsetCursor();
        return;
    }
    if (m_nDragKind == kDragChannels) {
        m_ptDragCur = p;
        m_ptDragStart = p;
    } else if (m_nDragKind != kDragNone) {
        m_ptDragCur = p;
    }
    TrackSelection(m_nDragKind);
    Invalidate();
    // Held past an edge of the cells, the drag scrolls on by itself.
    if (AutoScrollDirection() != QPoint(0, 0)) {
        if (!m_autoScroll.isActive())
            m_autoScroll.start();
    } else {
        m_autoScroll.stop();
    }
}

// Which way the drag scrolls from where the mouse is: -1, 0 or 1 in each direction. A row drag
// only scrolls vertically, a column drag only sideways.
QPoint CMainPanel::AutoScrollDirection() const {
    if (!m_bCaptured || m_nDragKind == kDragNone)
        return {};
    const grid::CGridGeometry unscrolled(viewport()->width(), 0, 0, GetCurPickCount());
    const int top = unscrolled.GetBandRect().height();
    const int left = unscrolled.GetChannelRect().left();
    const QPoint p = m_ptDragCur;
    QPoint direction;
    if (m_nDragKind != kDragColumns)
        direction.setY(p.y() < top ? -1 : p.y() >= viewport()->height() ? 1 : 0);
    if (m_nDragKind != kDragRows)
        direction.setX(p.x() < left ? -1 : p.x() >= viewport()->width() ? 1 : 0);
    return direction;
}

void CMainPanel::AutoScrollStep() {
    const QPoint direction = AutoScrollDirection();
    if (direction == QPoint(0, 0)) {
        m_autoScroll.stop();
        return;
    }
    const auto step = [](QScrollBar* bar, int way) {
        if (way != 0)
            bar->triggerAction(way < 0 ? QAbstractSlider::SliderSingleStepSub
                                       : QAbstractSlider::SliderSingleStepAdd);
    };
    step(horizontalScrollBar(), direction.x());
    step(verticalScrollBar(), direction.y());
    // The cells under the mouse have changed.
    TrackSelection(m_nDragKind);
    Invalidate();
}

void CMainPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CMainPanel::OnLeftButtonDown(QPoint p) {
    const grid::CGridGeometry g = GetGeometry();
    const bool inBand = g.GetBandRect().contains(p);
    if (inBand) {
        if (const CLoopBody* body = GetCurLoopBody()) {
            if (g.GetLoopCountBoxRect().contains(p)) {
                CommitOpenEntry(m_inputLoopCount);
                m_inputLoopCount.Show(g.GetLoopCountBoxRect().adjusted(2, 2, -2, -2),
                                      QString::number(body->GetLoopCount()), 0);
                Invalidate();
                return;
            }
            if (g.GetPickCountBoxRect().contains(p)) {
                CommitOpenEntry(m_inputPickCount);
                m_inputPickCount.Show(g.GetPickCountBoxRect().adjusted(2, 2, -2, -2),
                                      QString::number(body->GetPickCount()), 0);
                Invalidate();
                return;
            }
        }
    }
    if (g.GetColumnHeaderRect().contains(p)) {
        StartDrag(kDragColumns, p);
    } else if (!inBand && g.GetRowHeaderRect().contains(p)) {
        StartDrag(kDragRows, p);
    } else if (!inBand && g.GetChannelRect().contains(p)) {
        StartDrag(kDragChannels, p);
    } else if (!inBand && g.GetValueRect().contains(p)) {
        if (m_nMode == kModeCopy)
            StartDrag(kDragValues, p);
        else if (!OpenValueInput(p))
            setFocus();
    } else {
        setFocus();
    }
}

bool CMainPanel::OpenValueInput(QPoint p) {
    const grid::CGridGeometry g = GetGeometry();
    const QRect area = g.GetValueRect();
    if (!area.contains(p))
        return false;
    const std::int64_t row = (p.y() - g.GetRowTop(0)) / grid::kCellSize;
    const int column = grid::kChannelColumns + (p.x() - area.left()) / grid::kValueCellWidth;
    return OpenValueCell(column, row);
}

bool CMainPanel::OpenValueCell(int column, std::int64_t row) {
    const CLoopBody* body = GetCurLoopBody();
    if (!body || column < grid::kChannelColumns || column >= grid::kColumnCount || row < 0 ||
        row >= body->GetPickCount() || row > kMaxValueInputRow)
        return false;
    const grid::CGridGeometry g = GetGeometry();
    const auto userData = static_cast<int>((static_cast<std::uint32_t>(row) << 16) |
                                           static_cast<std::uint32_t>(column));
    CommitOpenEntry(m_inputValue);
    m_inputValue.Show(
        g.GetCellRect(column, row).adjusted(1, 1, -1, -1),
        QString::number(
            body->GetPick(static_cast<int>(row)).m_data[static_cast<std::size_t>(column)]),
        userData);
    Invalidate();
    return true;
}

// Show would commit a running entry itself, but only after the number to show was read: the
// input would reopen with the number from before the entry, and the next commit would undo it.
void CMainPanel::CommitOpenEntry(CZemboFloatInput& input) {
    if (input.IsEditing())
        setFocus();
}

void CMainPanel::StartDrag(int kind, QPoint p) {
    m_nDragKind = kind;
    m_bCaptured = true;
    m_ptDragStart = p;
    m_ptDragCur = p;
    BeginSelection(kind);
    Invalidate();
    setFocus();
}

// Button release and loss of the mouse both end a drag with a last update from the stored points.
void CMainPanel::EndDrag() {
    TrackSelection(m_nDragKind);
    AbandonDrag();
}

void CMainPanel::AbandonDrag() {
    m_bCaptured = false;
    m_autoScroll.stop();
    m_nDragKind = kDragNone;
    FinishEdit();
    Invalidate();
}

// Sets the selection values a drag of `kind` controls from the drag points, then clamps all four.
// takeAnchor: the anchor follows m_ptDragStart as well (always at the start of a drag).
void CMainPanel::SelectFromDragPoints(int kind, bool takeAnchor) {
    const grid::CGridGeometry g = GetGeometry();
    const int rows = GetCurPickCount();
    const auto rowAt = [&g](QPoint p) {
        return static_cast<int>((p.y() - g.GetRowTop(0)) / grid::kCellSize);
    };
    const auto channelAt = [](QPoint p, const QRect& area) {
        return (p.x() - area.left()) / grid::kCellSize;
    };
    const auto valueAt = [&g](QPoint p) {
        const QRect channels = g.GetChannelRect();
        return grid::kChannelColumns +
               (p.x() - (channels.left() + channels.width())) / grid::kValueCellWidth;
    };
    switch (kind) {
    case kDragColumns:
        if (takeAnchor) {
            m_selection.m_nAnchorCol = channelAt(m_ptDragStart, g.GetColumnHeaderRect());
            m_selection.m_nAnchorRow = 0;
            m_selection.m_nEndRow = rows;
        }
        m_selection.m_nEndCol = channelAt(m_ptDragCur, g.GetColumnHeaderRect());
        break;
    case kDragRows:
        if (takeAnchor) {
            m_selection.m_nAnchorCol = 0;
            m_selection.m_nEndCol = grid::kChannelColumns;
            m_selection.m_nAnchorRow = rowAt(m_ptDragStart);
        }
        m_selection.m_nEndRow = rowAt(m_ptDragCur);
        break;
    case kDragChannels:
        if (takeAnchor) {
            m_selection.m_nAnchorCol = channelAt(m_ptDragStart, g.GetChannelRect());
            m_selection.m_nAnchorRow = rowAt(m_ptDragStart);
        }
        m_selection.m_nEndCol = channelAt(m_ptDragCur, g.GetChannelRect());
        m_selection.m_nEndRow = rowAt(m_ptDragCur);
        break;
    case kDragValues:
        m_selection.m_nAnchorCol = valueAt(m_ptDragStart);
        m_selection.m_nAnchorRow = rowAt(m_ptDragStart);
        m_selection.m_nEndCol = valueAt(m_ptDragCur);
        m_selection.m_nEndRow = rowAt(m_ptDragCur);
        break;
    default:
        return;
    }
    const auto clampColumn = kind == kDragValues ? ClampToValues : ClampToChannels;
    m_selection.m_nAnchorCol = clampColumn(m_selection.m_nAnchorCol);
    m_selection.m_nEndCol = clampColumn(m_selection.m_nEndCol);
    m_selection.m_nAnchorRow = ClampRow(m_selection.m_nAnchorRow, rows);
    m_selection.m_nEndRow = ClampRow(m_selection.m_nEndRow, rows);
}

void CMainPanel::BeginSelection(int kind) {
    SelectFromDragPoints(kind, true);
    ApplyModeToCell(kind);
}

void CMainPanel::TrackSelection(int kind) {
    if (kind == kDragNone)
        return;
    const CSelection before = m_selection;
    // Draw and erase keep the anchor on the cell under the mouse; copy spans from the pressed cell.
    SelectFromDragPoints(kind, kind == kDragChannels && m_nMode != kModeCopy);
    if (m_selection != before)
        ApplyModeToCell(kind);
}

void CMainPanel::ApplyModeToCell(int kind) {
    const CLoopBody* body = GetCurLoopBody();
    if (!body)
        return;
    if (kind == kDragChannels && (m_nMode == kModeDraw || m_nMode == kModeErase)) {
        const int column = m_selection.m_nEndCol;
        const int row = m_selection.m_nEndRow;
        if (row >= 0 && row < body->GetPickCount() && column >= 0 &&
            column < grid::kChannelColumns) {
            const std::int32_t cell = body->GetPick(row).m_data[static_cast<std::size_t>(column)];
            if (m_nMode == kModeDraw && cell == 0)
                SetCellInStep(column, row, 1);
            else if (m_nMode == kModeErase && cell != 0)
                SetCellInStep(column, row, 0);
        }
        // Also when the cell already was as the mode makes it.
        g_pDoc->SetModified(true);
        m_host.UpdateTitleAndTotal();
    }
    m_host.UpdateCommandStates();
}

void CMainPanel::SetCellInStep(int column, int row, std::int32_t value) {
    if (!m_pendingCells)
        m_pendingCells = std::make_unique<CSetCells>(GetCurLoopBodyIndex());
    m_pendingCells->Set(*g_pDoc, column, row, value);
}

void CMainPanel::OnRightButtonDown(QPoint p) {
    const grid::CGridGeometry g = GetGeometry();
    const QRect area = g.GetChannelRect();
    if (g.GetBandRect().contains(p) || !area.contains(p))
        return;
    const int rows = GetCurPickCount();
    m_selection = CSelection::Cell(
        ClampToChannels((p.x() - area.left()) / grid::kCellSize),
        ClampRow(static_cast<int>((p.y() - g.GetRowTop(0)) / grid::kCellSize), rows));
    if (const CLoopBody* body = GetCurLoopBody(); body && m_selection.m_nEndRow >= 0) {
        // A step of its own, also in the middle of a drag of the left button.
        FinishEdit();
        const int column = m_selection.m_nEndCol;
        const int row = m_selection.m_nEndRow;
        if (body->GetPick(row).m_data[static_cast<std::size_t>(column)] != 0) {
            SetCellInStep(column, row, 0);
            FinishEdit();
        }
        g_pDoc->SetModified(true);
        m_host.UpdateTitleAndTotal();
        m_host.UpdateCommandStates();
    }
    Invalidate();
}

// ---- Scrolling ----

void CMainPanel::OnScrollAction() {
    m_inputValue.CancelEdit();
}

// The panel has no keys of its own beyond PreTranslateKey; the scroll area's arrow keys stay off.
void CMainPanel::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

// ---- Keyboard ----

bool CMainPanel::PreTranslateKey(QObject* target, QEvent* event) {
    if ((target == this || target == viewport()) && m_bFocused == 1 &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
            if (key == Qt::Key_C) {
                m_host.SendPanelCommand(IMainPanelHost::ECommand::CopySelection);
                return true;
            }
            if (key == Qt::Key_V) {
                m_host.SendPanelCommand(IMainPanelHost::ECommand::Paste);
                return true;
            }
            if (key == Qt::Key_A) {
                if (const CLoopBody* body = GetCurLoopBody()) {
                    const int rows = body->GetPickCount();
                    m_selection = {0, 0, grid::kChannelColumns - 1, rows == 0 ? 0 : rows - 1};
                    Invalidate();
                    return true;
                }
            }
        }
        if (key == Qt::Key_Delete) {
            m_host.SendPanelCommand(IMainPanelHost::ECommand::EraseSelection);
            return true;
        }
        if (OnGridKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return m_inputLoopCount.PreTranslateKey(event) || m_inputPickCount.PreTranslateKey(event) ||
           m_inputValue.PreTranslateKey(event);
}

// Editing from the keyboard: the arrows, Page Up/Down and Ctrl+Home/End move the anchor, the end
// following it unless Shift is held (then the anchor stays in its region, channels or values);
// Space switches the anchor's channel cell; Enter or F2 opens the anchor's value cell. The anchor
// is scrolled into view.
bool CMainPanel::OnGridKey(const QKeyEvent& event) {
    const CLoopBody* body = GetCurLoopBody();
    if (!body)
        return false;
    const int rows = body->GetPickCount();
    const bool control = event.modifiers() & Qt::ControlModifier;
    const grid::CGridGeometry unscrolled(viewport()->width(), 0, 0, rows);
    const int page =
        std::max(1, (viewport()->height() - unscrolled.GetBandRect().height()) / grid::kCellSize);
    int column = std::clamp(m_selection.m_nAnchorCol, 0, grid::kColumnCount - 1);
    int row = std::max(0, std::min(m_selection.m_nAnchorRow, rows - 1));
    switch (event.key()) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        column = 0;
        row = 0;
        break;
    case Qt::Key_End:
        column = grid::kColumnCount - 1;
        row = rows - 1;
        break;
    case Qt::Key_Space:
        if (control)
            return false;
        ToggleAnchorCell();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (control)
            return false;
        ScrollCellIntoView(m_selection.m_nAnchorCol, m_selection.m_nAnchorRow);
        return OpenValueCell(m_selection.m_nAnchorCol, m_selection.m_nAnchorRow);
    default:
        return false;
    }
    // Ctrl goes with Home and End only; other Ctrl combinations are the view's.
    const bool toEnd = event.key() == Qt::Key_Home || event.key() == Qt::Key_End;
    if (control != toEnd)
        return false;
    if (rows == 0)
        return true;
    // A selection grown with Shift stays in the region it is in, as a drag does; a copy of it
    // then never mixes channels and values.
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool inValues = m_selection.m_nAnchorCol >= grid::kChannelColumns;
    const int first = extend && inValues ? grid::kChannelColumns : 0;
    const int last = extend && !inValues ? grid::kChannelColumns - 1 : grid::kColumnCount - 1;
    m_selection.m_nAnchorCol = std::clamp(column, first, last);
    m_selection.m_nAnchorRow = std::clamp(row, 0, rows - 1);
    if (!extend) {
        m_selection.m_nEndCol = m_selection.m_nAnchorCol;
        m_selection.m_nEndRow = m_selection.m_nAnchorRow;
    }
    ScrollCellIntoView(m_selection.m_nAnchorCol, m_selection.m_nAnchorRow);
    m_host.UpdateCommandStates();
    Invalidate();
    return true;
}

// One step of the history, in every mode.
void CMainPanel::ToggleAnchorCell() {
    const CLoopBody* body = GetCurLoopBody();
    const int column = m_selection.m_nAnchorCol;
    const int row = m_selection.m_nAnchorRow;
    if (!body || column < 0 || column >= grid::kChannelColumns || row < 0 ||
        row >= body->GetPickCount())
        return;
    FinishEdit();
    const std::int32_t cell = body->GetPick(row).m_data[static_cast<std::size_t>(column)];
    SetCellInStep(column, row, cell != 0 ? 0 : 1);
    FinishEdit();
    g_pDoc->SetModified(true);
    m_host.UpdateTitleAndTotal();
    m_host.UpdateCommandStates();
    ScrollCellIntoView(column, row);
    Invalidate();
}

// ---- Floating inputs ----

void CMainPanel::OnFloatInputCommit(CZemboFloatInput* input, int id, int userData) {
    const int index = GetCurLoopBodyIndex();
    if (index < 0)
        return;
    const CLoopBody& body = g_pDoc->GetLoopBody(index);
    const int typed = ParseTypedNumber(input->text());
    EditOperationPtr edit;
    if (input == &m_inputPickCount && id == kIdPickCount) {
        edit = MakeSetPickCount(*g_pDoc, index, std::clamp(typed, 0, kMaxCount));
    } else if (input == &m_inputLoopCount && id == kIdLoopCount) {
        edit = MakeSetLoopCount(*g_pDoc, index, std::clamp(typed, 1, kMaxCount));
    } else if (input == &m_inputValue && id == kIdValue) {
        const auto packed = static_cast<std::uint32_t>(userData);
        const int row = static_cast<int>(packed >> 16);
        const int column = static_cast<int>(packed & 0xFFFF);
        // The pick may be gone: the loop body can change while the input is open.
        if (row >= body.GetPickCount() || column >= grid::kColumnCount)
            return;
        edit = MakeStoreValue(*g_pDoc, index, column, row, std::clamp(typed, 0, kMaxValue));
    } else {
        return;
    }
    // A number that is already there is no step, but still marks the document.
    if (edit) {
        FinishEdit();
        edit->Apply(*g_pDoc);
        m_host.RecordEdit(std::move(edit));
    }
    g_pDoc->SetModified(true);
    m_host.UpdateTitleAndTotal();
    m_host.UpdateCommandStates();
    UpdateScrollRanges();
    Invalidate();
}

void CMainPanel::OnFloatInputCancel(CZemboFloatInput*, int, int) {}
