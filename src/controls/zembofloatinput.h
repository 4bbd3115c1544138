// The in-place numeric editor that opens over a rectangle of its owner and reports commit or
// cancel.
#pragma once

#include <QLineEdit>

class CZemboFloatInput;
class QEvent;

// The owner's side of a floating input: exactly one of the two calls per editing, made inside the
// focus change that ends it, after the input has been hidden. The owner reads the typed text with
// input->text() inside OnFloatInputCommit and applies its own limits.
class IFloatInputSink {
public:
    virtual ~IFloatInputSink() = default;
    virtual void OnFloatInputCommit(CZemboFloatInput* input, int id, int userData) = 0;
    virtual void OnFloatInputCancel(CZemboFloatInput* input, int id, int userData) = 0;
};

// Hidden until Show. An editing runs from the focus gain after Show to the next focus loss:
// Enter, a new Show, a click elsewhere or another window's activation commit; Escape and
// CancelEdit cancel. The input neither checks nor converts the text.
class CZemboFloatInput : public QLineEdit {
    Q_OBJECT
public:
    // `editStyle`: zembo::EEditStyle bits (the grid uses centred digits).
    CZemboFloatInput(QWidget* parent, unsigned editStyle);

    // Stores the sink, the widget that takes the focus when an editing ends, and the id; hides the
    // input.
    void Init(IFloatInputSink* sink, QWidget* focusWnd, int id);
    // Opens the input over `rect` (parent coordinates) with `text`, all of it selected; a running
    // editing is committed first, with its own user data.
    void Show(const QRect& rect, const QString& text, int userData);
    // Ends a running editing with a cancel; does nothing while idle.
    void CancelEdit();
    // Offered every key event before it is delivered, whatever its receiver: while editing, an
    // Enter or Escape key press ends the editing (commit or cancel) and is consumed (true).
    bool PreTranslateKey(const QEvent* event);

    int GetId() const { return m_nId; }
    bool IsEditing() const { return m_bEditing; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Moves the focus away, which ends the editing.
    void EndEditing();

    IFloatInputSink* m_pSink = nullptr;
    QWidget* m_hFocusWnd = nullptr;
    int m_nId = 0;
    bool m_bEditing = false;
    bool m_bCommit = false;
    int m_userData = 0;
};
