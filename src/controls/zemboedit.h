// The kit's framed edit field: a sunken frame drawn around a real single-line edit.
#pragma once

#include <QLineEdit>

#include "controls/zemboctrlbase.h"

// The inner edit: selects its whole text whenever it gains the focus.
class CZemboEdit_CChildEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CZemboEdit_CChildEdit(QWidget* parent);

    // Sets the text as a Win32 edit takes it: the caret at the start, so a text wider than the
    // field shows from its first character (setText leaves the caret, and the view, at the end).
    void SetTextFromStart(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bSelectOnFocus = false; // set while the edit has the focus
};

// Every change of the inner edit's text, by the user or by setText, is passed to the parent as
// commandNotify(GetEdit(), id, kCodeEditChange): the sender is the inner edit, not this window.
// The text and the font are set on GetEdit(); giving this window the focus focuses the inner edit;
// disabling or enabling it does the same to the inner edit (Qt passes the state on to children).
class CZemboEdit : public CZemboCtrlBase {
    Q_OBJECT
public:
    // `editStyle`: zembo::EEditStyle bits for the inner edit.
    CZemboEdit(QWidget* parent, const QRect& rect, unsigned editStyle, int id = 0);

    CZemboEdit_CChildEdit* GetEdit() const { return m_edit; }

protected:
    void DoPaint(QPainter& dc, const QRect& client) override;
    void DoLayout(const QRect& client) override;

private:
    CZemboEdit_CChildEdit* m_edit; // child widget, destroyed with this window
};
