// The modal preview of the whole program, every loop body written out as often as it is woven,
// or the cloth it weaves on the loom. The context menu and its shortcuts switch the view, zoom
// the cloth and open the loom setup.
#pragma once

#include <QAction>
#include <QPushButton>
#include <array>

#include "loom/loomsetup.h"

#include "controls/fixeddialog.h"
#include "grid/panelpreview.h"

class CWeaveDoc;

class CDlgPreview : public CFixedSizeDialog {
    Q_OBJECT

public:
    // Takes its rows from the document, if one is open; its cloth is woven on `setup`.
    CDlgPreview(const CWeaveDoc* doc, QWidget* owner, SLoomSetup setup = {});

    CPanelPreview& GetPanel() { return m_panel; }
    QPushButton& GetOkButton() { return m_btnOK; }
    QPushButton& GetCancelButton() { return m_btnCancel; }
    // The loom setup as the user left it in the loom setup dialog.
    const SLoomSetup& GetLoomSetup() const { return m_setup; }

    enum EViewAction { kProgramView, kClothView, kZoomIn, kZoomOut, kLoomSetup, kViewActionCount };
    QAction& GetViewAction(EViewAction action) { return m_actions[action]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutControls();
    void ShowCloth();
    void ShowViewChecks();
    void OnLoomSetup();

    QPushButton m_btnOK;
    QPushButton m_btnCancel;
    CPanelPreview m_panel;
    const CWeaveDoc* m_doc;
    SLoomSetup m_setup;
    std::array<QAction, kViewActionCount> m_actions;
};
