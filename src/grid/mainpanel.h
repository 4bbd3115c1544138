// The grid editor: shows the current loop body as a table of picks and edits it with mouse and
// keys.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include <memory>

#include "controls/zembofloatinput.h"
#include "doc/docsession.h"
#include "doc/editoperations.h"
#include "doc/selection.h"
#include "doc/weavedoc.h"
#include "grid/gridgeometry.h"
#include "grid/gridpainter.h"
#include "grid/gridscrollarea.h"
#include "grid/gridtools.h"
#include "res/imagelist.h"

class IMainPanelHost;
class QAction;
class QKeyEvent;
class QWheelEvent;

// The viewport is the client area that every position refers to; both scroll bars count in cells
// of 16 px. Every change of the document is a document operation pushed on the session's
// history; the main view selects the tool and reads and writes the selection and the copy buffer.
class CMainPanel : public CGridScrollArea, public IFloatInputSink {
    Q_OBJECT

public:
    enum EDragKind { kDragNone, kDragColumns, kDragRows, kDragChannels, kDragValues };
    enum EInputId { kIdLoopCount = 1, kIdPickCount = 2, kIdValue = 3 };

    CMainPanel(IMainPanelHost& host, CDocSession& session, QWidget* parent = nullptr);

    // The tools the mode buttons select.
    CToolManager& GetTools() { return m_tools; }
    const CToolManager& GetTools() const { return m_tools; }

    // The loop body selected in the main view's list, or null.
    CLoopBody* GetCurLoopBody() const;
    int GetCurLoopBodyIndex() const;
    int GetCurPickCount() const;

    // clear: selection back to (0,0)-(0,0); always repaints.
    void ResetSelection(bool clear);
    // Vertical maximum from the current loop body (kept when there is none), then ApplyScrollInfo.
    void UpdateScrollRanges();
    // Ranges and pages of both bars from the maxima and the client size; positions stay.
    void ApplyScrollInfo();

    // The commands the grid's keys trigger while it has the focus. Select all is the grid's own
    // command: the grid carries it out when the action is triggered.
    struct SKeyActions {
        QAction* copySelection = nullptr;  // Ctrl+C
        QAction* paste = nullptr;          // Ctrl+V
        QAction* eraseSelection = nullptr; // Delete
        QAction* selectAll = nullptr;      // Ctrl+A
    };
    void SetKeyActions(const SKeyActions& actions);
    // Every cell of the current loop body's channels, if there is one.
    void SelectAll();

    // The grid's shortcuts and the Enter/Escape of its inputs; true when the event was consumed.
    bool PreTranslateKey(QObject* target, QEvent* event);

    // The cells' scale in percent, grid::kZoomMin to kZoomMax; the geometry counts in the
    // pixels of kZoomNormal, which the painter and the mouse scale.
    int GetZoom() const { return m_nZoom; }
    void SetZoom(int percent);
    // By kZoomStep per step, within the limits.
    void StepZoom(int steps);

    // The geometry at the current scroll positions and pick count.
    grid::CGridGeometry GetGeometry() const;

    // The selection in the current loop body; changing it does not repaint.
    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }
    CCopyBuffer& GetCopyBuffer() { return m_copyBuffer; }
    const CCopyBuffer& GetCopyBuffer() const { return m_copyBuffer; }
    // Scrolls as little as needed to show the cell (column, row), if it exists.
    void ScrollCellIntoView(int column, int row);
    // Ends a drag still in progress where it is, without a last update from the mouse: an undo or
    // redo in its middle has changed the cells and the selection it was working on.
    void AbandonDrag();

    // IFloatInputSink
    void OnFloatInputCommit(CZemboFloatInput* input, int id, int userData) override;
    void OnFloatInputCancel(CZemboFloatInput* input, int id, int userData) override;

    CZemboFloatInput m_inputLoopCount;
    CZemboFloatInput m_inputPickCount;
    CZemboFloatInput m_inputValue;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With Control the wheel zooms, one step per notch.
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Invalidate();
    // The client area, a point in it and a rectangle of it between the grid's pixels (those of
    // 100 %) and the screen's.
    QSize GridSize() const;
    QPoint ToGrid(QPoint device) const;
    QRect ToDevice(const QRect& area) const;

    void OnLeftButtonDown(QPoint p);
    bool OpenValueInput(QPoint p);
    bool OpenValueCell(int column, std::int64_t row);
    bool OnGridKey(const QKeyEvent& event);
    bool OnMoveKey(const QKeyEvent& event, int rows);
    void MoveAnchor(int column, int row, int rows, bool extend);
    void ToggleAnchorCell();
    QPoint AutoScrollDirection() const;
    void AutoScrollStep();
    void CommitOpenEntry(CZemboFloatInput& input);
    void StartDrag(EDragKind kind, QPoint p);
    void EndDrag();
    void BeginSelection(EDragKind kind);
    void TrackSelection(EDragKind kind);
    void SelectFromDragPoints(EDragKind kind, bool takeAnchor);
    // The selected tool's value for the channel cell at the selection's end.
    void ApplyToolToCell(EDragKind kind);
    // A channel cell of the current loop body set to value, null when it holds it; the cells of
    // one drag (`drag`, 0 for none) are one step.
    EditOperationPtr MakeCell(int column, int row, std::int32_t value, unsigned drag) const;
    // The edit as a step, or, without one, the document only marked modified.
    void EditDocument(EditOperationPtr edit);
    void OnRightButtonDown(QPoint p);
    const QCursor* CursorAt(QPoint p) const;
    void OnScrollAction();

    // The Menu key and Shift+F10.
    void OpenContextMenuAtAnchor();
    // With the command states renewed, so that it runs only while its condition holds.
    void TriggerKeyAction(QAction* action);
    // The grid's own keys: its commands' shortcuts, Ctrl+A and the keys of OnGridKey.
    bool OnPanelKey(QObject* target, QEvent* event);

    IMainPanelHost& m_host;
    SKeyActions m_keyActions;
    CDocSession& m_session;
    bool m_bFocused = false;
    int m_nHScrollMax = grid::kHScrollMax;
    int m_nVScrollMax = grid::kVScrollMaxInitial;
    bool m_bApplyingScrollInfo = false;
    QFont m_uiFont;
    QFont m_font;
    QImage m_bmpTitle;
    CImageList m_imlMark;
    QCursor m_curColumn, m_curRow;
    CToolManager m_tools;
    EDragKind m_nDragKind = kDragNone;
    bool m_bCaptured = false;
    QPoint m_ptDragStart;
    QPoint m_ptDragCur;
    // Repeats while a drag is held past an edge of the cells.
    QTimer m_autoScroll;
    QImage m_backBuffer;
    CSelection m_selection;
    CCopyBuffer m_copyBuffer;
    // Numbers the drags, so that the cells of the one in progress join one step.
    unsigned m_nDragId = 0;
    int m_nZoom = grid::kZoomNormal;
};
