// Base of the kit's owner-drawn controls: off-screen paint frame, inset, mouse hooks and
// notification.
#pragma once

#include <QMargins>
#include <QPalette>
#include <QWidget>

class QPainter;

// Notifications. A kit control tells its parent of a click or an edit change by emitting
// commandNotify(sender, id, code) synchronously (a direct connection, before any repaint):
//  - sender: the widget that reports; parents identify the control by this pointer, never by id;
//  - id: the control's identifier, or for CZemboGroupBtn the id of the clicked item;
//  - code: kCodeClicked or kCodeEditChange.
// Connect as: connect(control, &CZemboCtrlBase::commandNotify, this, &View::OnCommand).
class CZemboCtrlBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeClicked = 0;        // a button click completed; a group item clicked
    static constexpr int kCodeEditChange = 0x300; // the text of CZemboEdit's inner edit changed

    // Identifier 0 stands for the low 16 bits of the object's address (parents never rely on it).
    static int DefaultId(const void* object, int id);

    // Creates the control as a child of `parent` at `rect` (parent's client coordinates).
    CZemboCtrlBase(QWidget* parent, const QRect& rect, int id);

    int GetId() const { return m_nId; }

signals:
    void commandNotify(QWidget* sender, int id, int code);

protected:
    // The hooks the window's events reach; a true result of a mouse hook repaints the whole
    // control. DoPaint must cover every pixel of `client`; the painter holds the application's
    // default font.
    virtual void DoPaint(QPainter& dc, const QRect& client);
    virtual void DoLayout(const QRect& client);
    virtual bool DoLButtonDown(int x, int y);
    virtual bool DoLButtonUp(int x, int y);
    virtual bool DoCaptureChanged();

    // Mouse capture: an explicit grab, so that the release reaches the control wherever it happens.
    void SetCapture();
    void ReleaseCapture();
    static bool IsCaptureHeld() { return QWidget::mouseGrabber() != nullptr; }

    // The widget's palette in its active group: the system colours, whatever the widget's state.
    QPalette SysPalette() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    const QMargins m_rcInset{4, 4, 4, 4};

private:
    // The grab is gone without the control's doing (window deactivated, hidden or disabled).
    void CaptureLost();

    const int m_nId;
};
