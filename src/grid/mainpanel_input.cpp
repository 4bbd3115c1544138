// Mouse, keyboard, scrolling and the three floating inputs of the grid editor.
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "grid/mainpanel.h"
#include "grid/mainpanelhost.h"

namespace {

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
    if (!QRect(QPoint(0, 0), GridSize()).contains(p))
        return nullptr;
    const grid::CGridGeometry g = GetGeometry();
    const bool inBand = g.GetBandRect().contains(p);
    if (g.GetColumnHeaderRect().contains(p))
        return &m_curColumn;
    if (!inBand && g.GetRowHeaderRect().contains(p))
        return &m_curRow;
    if (!inBand && g.GetChannelRect().contains(p))
        return &m_tools.GetTool().GetCursor();
    return nullptr;
}

void CMainPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = ToGrid(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(p);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(p);
}

void CMainPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = ToGrid(event->position().toPoint());
    const grid::CGridGeometry g = GetGeometry();
    if (m_tools.GetTool().SelectsRanges() && g.GetValueRect().contains(p) &&
        !g.GetBandRect().contains(p))
        OpenValueInput(p);
    else
        OnLeftButtonDown(p);
}

void CMainPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = ToGrid(event->position().toPoint());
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
    const QSize shown = GridSize();
    const grid::CGridGeometry unscrolled(shown.width(), 0, 0, GetCurPickCount());
    const int top = unscrolled.GetBandRect().height();
    const int left = unscrolled.GetChannelRect().left();
    const QPoint p = m_ptDragCur;
    QPoint direction;
    if (m_nDragKind != kDragColumns)
        direction.setY(p.y() < top ? -1 : p.y() >= shown.height() ? 1 : 0);
    if (m_nDragKind != kDragRows)
        direction.setX(p.x() < left ? -1 : p.x() >= shown.width() ? 1 : 0);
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
                m_inputLoopCount.Show(ToDevice(g.GetLoopCountBoxRect().adjusted(2, 2, -2, -2)),
                                      QString::number(body->GetLoopCount()), 0);
                Invalidate();
                return;
            }
            if (g.GetPickCountBoxRect().contains(p)) {
                CommitOpenEntry(m_inputPickCount);
                m_inputPickCount.Show(ToDevice(g.GetPickCountBoxRect().adjusted(2, 2, -2, -2)),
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
        if (m_tools.GetTool().SelectsRanges())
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
        ToDevice(g.GetCellRect(column, row).adjusted(1, 1, -1, -1)),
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

void CMainPanel::StartDrag(EDragKind kind, QPoint p) {
    m_nDragKind = kind;
    ++m_nDragId;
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
    Invalidate();
}

// Sets the selection values a drag of `kind` controls from the drag points, then clamps all four.
// takeAnchor: the anchor follows m_ptDragStart as well (always at the start of a drag).
void CMainPanel::SelectFromDragPoints(EDragKind kind, bool takeAnchor) {
    const int rows = GetCurPickCount();
    const grid::CGridGeometry g(GridSize().width(), horizontalScrollBar()->value(),
                                verticalScrollBar()->value(), rows);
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

void CMainPanel::BeginSelection(EDragKind kind) {
    SelectFromDragPoints(kind, true);
    ApplyToolToCell(kind);
}

void CMainPanel::TrackSelection(EDragKind kind) {
    if (kind == kDragNone)
        return;
    const CSelection before = m_selection;
    // Draw and erase keep the anchor on the cell under the mouse; copy spans from the pressed cell.
    SelectFromDragPoints(kind, kind == kDragChannels && !m_tools.GetTool().SelectsRanges());
    if (m_selection != before)
        ApplyToolToCell(kind);
}

void CMainPanel::ApplyToolToCell(EDragKind kind) {
    const int index = GetCurLoopBodyIndex();
    if (index < 0)
        return;
    const CLoopBody* body = &m_session.GetDoc()->GetLoopBody(index);
    const std::optional<std::int32_t> value = m_tools.GetTool().GetChannelValue();
    if (kind == kDragChannels && value) {
        const int column = m_selection.m_nEndCol;
        const int row = m_selection.m_nEndRow;
        EditOperationPtr cell;
        if (row >= 0 && row < body->GetPickCount() && column >= 0 && column < grid::kChannelColumns)
            cell = MakeSetCell(*m_session.GetDoc(), index, column, row, *value, m_nDragId);
        // Also when the cell already was as the tool makes it.
        EditDocument(std::move(cell));
    }
    m_host.UpdateCommandStates();
}

EditOperationPtr CMainPanel::MakeCell(int column, int row, std::int32_t value,
                                      unsigned drag) const {
    return MakeSetCell(*m_session.GetDoc(), GetCurLoopBodyIndex(), column, row, value, drag);
}

void CMainPanel::EditDocument(EditOperationPtr edit) {
    if (edit)
        m_session.Push(std::move(edit));
    else
        m_session.MarkModified();
}

void CMainPanel::OnRightButtonDown(QPoint p) {
    const grid::CGridGeometry g = GetGeometry();
    const QRect area = g.GetChannelRect();
    // The header band and the row numbers open the menu; the channel cells keep erasing.
    if (g.GetBandRect().contains(p) || g.GetRowHeaderRect().contains(p)) {
        m_host.OpenGridContextMenu(viewport()->mapToGlobal(ToDevice(QRect(p, p)).topLeft()));
        return;
    }
    if (!area.contains(p))
        return;
    const int rows = GetCurPickCount();
    m_selection = CSelection::Cell(
        ClampToChannels((p.x() - area.left()) / grid::kCellSize),
        ClampRow(static_cast<int>((p.y() - g.GetRowTop(0)) / grid::kCellSize), rows));
    if (const CLoopBody* body = GetCurLoopBody(); body && m_selection.m_nEndRow >= 0) {
        // A step of its own, also in the middle of a drag of the left button.
        EditDocument(MakeCell(m_selection.m_nEndCol, m_selection.m_nEndRow, 0, 0));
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

namespace {

// The key is the action's shortcut: its key, with Control held when the shortcut has it (other
// modifiers do not matter: Ctrl+Delete erases as Delete does).
bool IsShortcutOf(const QAction* action, int key, bool control) {
    if (!action || action->shortcut().isEmpty())
        return false;
    const QKeyCombination shortcut = action->shortcut()[0];
    return shortcut.key() == key &&
           (control || !(shortcut.keyboardModifiers() & Qt::ControlModifier));
}

struct SCell {
    int column;
    int row;
};

// Where a movement key takes the anchor from `from`, before it is kept within the grid; none
// for the other keys.
std::optional<SCell> MovedCell(int key, SCell from, int rows, int page) {
    switch (key) {
    case Qt::Key_Left:
        return SCell{from.column - 1, from.row};
    case Qt::Key_Right:
        return SCell{from.column + 1, from.row};
    case Qt::Key_Up:
        return SCell{from.column, from.row - 1};
    case Qt::Key_Down:
        return SCell{from.column, from.row + 1};
    case Qt::Key_PageUp:
        return SCell{from.column, from.row - page};
    case Qt::Key_PageDown:
        return SCell{from.column, from.row + page};
    case Qt::Key_Home:
        return SCell{0, 0};
    case Qt::Key_End:
        return SCell{grid::kColumnCount - 1, rows - 1};
    default:
        return std::nullopt;
    }
}

} // namespace

// The chain of key handlers: the open number field, then the grid's own keys; the frame's
// shortcuts come after (CMainView::PreTranslateMessage). An open field has the focus, so the
// grid's keys, which need it on the grid, never meet its Enter or Escape.
bool CMainPanel::PreTranslateKey(QObject* target, QEvent* event) {
    return m_inputLoopCount.PreTranslateKey(event) || m_inputPickCount.PreTranslateKey(event) ||
           m_inputValue.PreTranslateKey(event) || OnPanelKey(target, event);
}

bool CMainPanel::OnPanelKey(QObject* target, QEvent* event) {
    if ((target != this && target != viewport()) || !m_bFocused ||
        event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool control = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    for (QAction* action :
         {m_keyActions.copySelection, m_keyActions.paste, m_keyActions.eraseSelection}) {
        if (IsShortcutOf(action, key, control)) {
            TriggerKeyAction(action);
            return true;
        }
    }
    const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Menu || (shift && !control && key == Qt::Key_F10)) {
        OpenContextMenuAtAnchor();
        return true;
    }
    // Without a loop body there is nothing to select and the key passes on.
    if (IsShortcutOf(m_keyActions.selectAll, key, control) && GetCurLoopBody()) {
        m_keyActions.selectAll->trigger();
        return true;
    }
    return OnGridKey(*static_cast<QKeyEvent*>(event));
}

void CMainPanel::SetKeyActions(const SKeyActions& actions) {
    m_keyActions = actions;
    if (actions.selectAll)
        connect(actions.selectAll, &QAction::triggered, this, &CMainPanel::SelectAll);
}

void CMainPanel::SelectAll() {
    if (const CLoopBody* body = GetCurLoopBody()) {
        const int rows = body->GetPickCount();
        m_selection = {0, 0, grid::kChannelColumns - 1, rows == 0 ? 0 : rows - 1};
        Invalidate();
    }
}

// At the anchor cell when it is shown, else at the grid's upper left corner below the band.
void CMainPanel::OpenContextMenuAtAnchor() {
    const grid::CGridGeometry g = GetGeometry();
    QPoint at(g.GetChannelRect().left(), g.GetBandRect().height());
    if (GetCurLoopBody() && m_selection.m_nAnchorRow >= 0 &&
        m_selection.m_nAnchorRow < GetCurPickCount()) {
        const QRect cell =
            g.GetCellRect(std::clamp(m_selection.m_nAnchorCol, 0, grid::kColumnCount - 1),
                          m_selection.m_nAnchorRow);
        if (QRect(QPoint(0, 0), GridSize()).contains(cell.center()) &&
            !g.GetBandRect().contains(cell.center()))
            at = cell.center();
    }
    m_host.OpenGridContextMenu(viewport()->mapToGlobal(ToDevice(QRect(at, at)).topLeft()));
}

void CMainPanel::TriggerKeyAction(QAction* action) {
    if (!action)
        return;
    m_host.UpdateCommandStates();
    action->trigger();
}

// Editing from the keyboard: Space switches the anchor's channel cell; Enter or F2 opens the
// anchor's value cell; the others may move the anchor.
bool CMainPanel::OnGridKey(const QKeyEvent& event) {
    const CLoopBody* body = GetCurLoopBody();
    if (!body)
        return false;
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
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
        return OnMoveKey(event, body->GetPickCount());
    }
}

// The arrows, Page Up/Down and Ctrl+Home/End move the anchor, the end following it unless Shift
// is held.
bool CMainPanel::OnMoveKey(const QKeyEvent& event, int rows) {
    const grid::CGridGeometry unscrolled(GridSize().width(), 0, 0, rows);
    const int page =
        std::max(1, (GridSize().height() - unscrolled.GetBandRect().height()) / grid::kCellSize);
    const SCell anchor{std::clamp(m_selection.m_nAnchorCol, 0, grid::kColumnCount - 1),
                       std::max(0, std::min(m_selection.m_nAnchorRow, rows - 1))};
    const std::optional<SCell> to = MovedCell(event.key(), anchor, rows, page);
    if (!to)
        return false;
    // Ctrl goes with Home and End only; other Ctrl combinations are the view's.
    const bool control = event.modifiers() & Qt::ControlModifier;
    const bool toEnd = event.key() == Qt::Key_Home || event.key() == Qt::Key_End;
    if (control != toEnd)
        return false;
    if (rows > 0)
        MoveAnchor(to->column, to->row, rows, event.modifiers() & Qt::ShiftModifier);
    return true;
}

// The anchor to a cell, kept within the grid and scrolled into view. A selection grown with
// Shift (`extend`) stays in the region it is in, channels or values, as a drag does; a copy of it
// then never mixes channels and values.
void CMainPanel::MoveAnchor(int column, int row, int rows, bool extend) {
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
}

// One step of the history, in every mode.
void CMainPanel::ToggleAnchorCell() {
    const CLoopBody* body = GetCurLoopBody();
    const int column = m_selection.m_nAnchorCol;
    const int row = m_selection.m_nAnchorRow;
    if (!body || column < 0 || column >= grid::kChannelColumns || row < 0 ||
        row >= body->GetPickCount())
        return;
    const std::int32_t cell = body->GetPick(row).m_data[static_cast<std::size_t>(column)];
    EditDocument(MakeCell(column, row, cell != 0 ? 0 : 1, 0));
    m_host.UpdateCommandStates();
    ScrollCellIntoView(column, row);
    Invalidate();
}

// ---- Floating inputs ----

void CMainPanel::OnFloatInputCommit(CZemboFloatInput* input, int id, int userData) {
    const int index = GetCurLoopBodyIndex();
    if (index < 0)
        return;
    const CWeaveDoc& doc = *m_session.GetDoc();
    const CLoopBody& body = doc.GetLoopBody(index);
    const int typed = ParseTypedNumber(input->text());
    EditOperationPtr edit;
    if (input == &m_inputPickCount && id == kIdPickCount) {
        edit = MakeSetPickCount(doc, index, std::clamp(typed, 0, CLoopBody::kMaxPickCount));
    } else if (input == &m_inputLoopCount && id == kIdLoopCount) {
        // A count above what can be typed, which an image may hold, stays when it comes back
        // unchanged: opening and closing the box must not change the program.
        const bool unchanged = input->text().trimmed() == QString::number(body.GetLoopCount());
        edit = MakeSetLoopCount(doc, index,
                                unchanged ? body.m_nLoopCount
                                          : std::clamp(typed, 1, CLoopBody::kMaxLoopCount));
    } else if (input == &m_inputValue && id == kIdValue) {
        const auto packed = static_cast<std::uint32_t>(userData);
        const int row = static_cast<int>(packed >> 16);
        const int column = static_cast<int>(packed & 0xFFFF);
        // The pick may be gone: the loop body can change while the input is open.
        if (row >= body.GetPickCount() || column >= grid::kColumnCount)
            return;
        edit = MakeStoreValue(doc, index, column, row, std::clamp(typed, 0, kMaxValue));
    } else {
        return;
    }
    // A number that is already there is no step, but still marks the document.
    EditDocument(std::move(edit));
    m_host.UpdateCommandStates();
    UpdateScrollRanges();
    Invalidate();
}

void CMainPanel::OnFloatInputCancel(CZemboFloatInput*, int, int) {}
