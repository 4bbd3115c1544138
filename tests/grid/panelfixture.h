// A grid editor on the offscreen platform, driven through a fake main view.
#pragma once

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "doc/docsession.h"
#include "doc/weavedoc.h"
#include "eventroute.h"
#include "grid/mainpanel.h"
#include "grid/mainpanelhost.h"

// Counts the session's notices as the view's title and total renewals, and the commands the
// grid's keys trigger.
class CFakeHost final : public IMainPanelHost, public IDocSessionListener {
public:
    enum class ECommand { CopySelection, Paste, EraseSelection };

    CFakeHost() {
        const std::pair<QAction*, ECommand> actions[] = {{&m_copy, ECommand::CopySelection},
                                                         {&m_paste, ECommand::Paste},
                                                         {&m_erase, ECommand::EraseSelection}};
        for (const auto& [action, command] : actions)
            QObject::connect(action, &QAction::triggered,
                             [this, command = command] { m_commands.push_back(command); });
        // As the view's action registry gives them.
        m_copy.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_C));
        m_paste.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_V));
        m_erase.setShortcut(QKeySequence(Qt::Key_Delete));
        m_selectAll.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_A));
    }
    CMainPanel::SKeyActions KeyActions() { return {&m_copy, &m_paste, &m_erase, &m_selectAll}; }

    int GetCurrentLoopBodyItem() const override {
        return m_nSelected >= 0 && m_nSelected < m_nItems ? m_nSelected : -1;
    }
    void UpdateCommandStates() override { ++m_nCommandUpdates; }
    void OpenGridContextMenu(const QPoint& globalPos) override {
        m_contextMenus.push_back(globalPos);
    }
    void OnDocumentChanged() override { ++m_nTitleUpdates; }

    int m_nItems = 0;
    int m_nSelected = -1;
    int m_nTitleUpdates = 0;
    int m_nCommandUpdates = 0;
    std::vector<ECommand> m_commands;
    std::vector<QPoint> m_contextMenus; // where each context menu was asked for
    QAction m_copy, m_paste, m_erase, m_selectAll;
};

class PanelTest : public testing::Test {
protected:
    PanelTest() { m_session.AddListener(m_host); }
    ~PanelTest() override { m_session.RemoveListener(m_host); }

    void TearDown() override {
        m_route.reset();
        m_panel.reset();
        CloseDocument();
    }

    // A document with one loop body of `picks` picks (loop count 1), selected in the list.
    void OpenBody(int picks) {
        auto doc = std::make_unique<CWeaveDoc>();
        CLoopBody body;
        body.SetPickCount(picks);
        doc->AppendLoopBody(body);
        m_session.Open(std::move(doc), true);
        m_host.m_nItems = 1;
        m_host.m_nSelected = 0;
        m_host.m_nTitleUpdates = 0;
    }
    // No document open, and no notice of it counted.
    void CloseDocument() {
        m_session.Close();
        m_host.m_nTitleUpdates = 0;
    }
    CWeaveDoc* Doc() const { return m_session.GetDoc(); }
    const CEditHistory& History() const { return m_session.GetHistory(); }
    CLoopBody& Body() { return Doc()->GetLoopBody(0); }
    int& Cell(int column, int row) {
        return Body().GetPick(row).m_data[static_cast<std::size_t>(column)];
    }

    // Shows the panel with a client area (viewport) of `client` and the ranges of the body shown.
    void ShowPanel(QSize client = {900, 600}) {
        m_panel = std::make_unique<CMainPanel>(m_host, m_session);
        m_panel->SetKeyActions(m_host.KeyActions());
        const QMargins frame = m_panel->contentsMargins();
        m_panel->resize(client + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        m_panel->show();
        QApplication::setActiveWindow(m_panel.get());
        m_panel->UpdateScrollRanges();
        QCoreApplication::processEvents();
        m_route = std::make_unique<CEventRoute>([this](QObject* target, QEvent* event) {
            return m_panel->PreTranslateKey(target, event);
        });
    }
    QWidget* Client() { return m_panel->viewport(); }

    QImage Render() { return Client()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    // Centre of a cell at the current scroll positions.
    QPoint CellPoint(int column, int row) {
        return m_panel->GetGeometry().GetCellRect(column, row).center();
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Client(), button, {}, p);
    }
    void Move(QPoint p) { QTest::mouseMove(Client(), p); }
    void RightClick(QPoint p) { QTest::mouseClick(Client(), Qt::RightButton, {}, p); }
    // A mouse move with no button held, as the window system reports it.
    void Hover(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, Client()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Client(), &move);
    }
    void Release(QPoint p) { QTest::mouseRelease(Client(), Qt::LeftButton, {}, p); }
    void Drag(std::initializer_list<QPoint> points) {
        auto it = points.begin();
        Press(*it);
        QPoint last = *it;
        for (++it; it != points.end(); ++it)
            Move(last = *it);
        Release(last);
    }
    void Scroll(int sx, int sy) {
        m_panel->horizontalScrollBar()->setValue(sx);
        m_panel->verticalScrollBar()->setValue(sy);
    }
    // The anchor and end cells as {anchor col, anchor row, end col, end row}.
    std::vector<int> Selection() const {
        return {m_panel->GetSelection().m_nAnchorCol, m_panel->GetSelection().m_nAnchorRow,
                m_panel->GetSelection().m_nEndCol, m_panel->GetSelection().m_nEndRow};
    }

    CFakeHost m_host;
    CDocSession m_session;
    std::unique_ptr<CMainPanel> m_panel;
    std::unique_ptr<CEventRoute> m_route; // keys go to the panel first
};
