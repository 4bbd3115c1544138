// The modal preview of the whole program, every loop body written out as often as it is woven.
#pragma once

#include <QPushButton>

#include "controls/fixeddialog.h"
#include "grid/panelpreview.h"

class CWeaveDoc;

class CDlgPreview : public CFixedSizeDialog {
    Q_OBJECT

public:
    // Takes its rows from the document, if one is open.
    CDlgPreview(const CWeaveDoc* doc, QWidget* owner);

    CPanelPreview& GetPanel() { return m_panel; }
    QPushButton& GetOkButton() { return m_btnOK; }
    QPushButton& GetCancelButton() { return m_btnCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutControls();

    QPushButton m_btnOK;
    QPushButton m_btnCancel;
    CPanelPreview m_panel;
};
