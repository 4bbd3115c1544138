/*
 * Places a preview panel above two buttons and drives it through five actions. The constructor
 * hands the panel the document's written-out picks, and ShowCloth adds the cloth with a callback
 * that collects the picks to mark. The panel holds the current view and cell size, so an action
 * changes the panel first and the check marks are then read back from it. An accepted loom setup
 * replaces m_setup and goes through ShowCloth again. The document is held by plain pointer and has
 * to outlive the dialog.
 */
#include "grid/dlgpreview.h"

#include <QApplication>
#include <QPainter>
#include <set>

#include "controls/zembobitmap.h"
#include "doc/weavedoc.h"
#include "grid/dlgloomsetup.h"
#include "loom/programcheck.h"
#include "res/texts.h"

namespace {

constexpr QSize kOuterSize(900, 560);

// A null document and one without loop bodies both give a default, empty set of picks, which
// ShowCloth later takes as the sign that nothing is woven.
CWrittenOutPicks PicksOf(const CWeaveDoc* doc) {
    if (doc && doc->GetLoopBodyCount() > 0)
        return CWrittenOutPicks(doc->m_loopBodies);
    return {};
}

} // namespace

// m_panel is declared before m_doc and so is built first; it must be fed from the parameter, not
// from the member.
CDlgPreview::CDlgPreview(const CWeaveDoc* doc, QWidget* owner, SLoomSetup setup)
    : CFixedSizeDialog(owner, kOuterSize), m_btnOK(this), m_btnCancel(this),
      m_panel(PicksOf(doc), this), m_doc(doc), m_setup(std::move(setup)) {
    setWindowTitle(ui::Tr(ui::kPreviewCaption));
    // Qt no longer clears the background, so paintEvent has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_btnCancel.setText(ui::Tr(ui::kPreviewCancel));
    m_btnOK.setText(ui::Tr(ui::kPreviewOk));
    m_btnOK.setDefault(true);
    for (QPushButton* button : {&m_btnCancel, &m_btnOK})
        button->setFont(QApplication::font());
    connect(&m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_panel.setFont(QApplication::font());
    setTabOrder(&m_btnCancel, &m_btnOK);

    // Captions and keys are matched to the actions by index and must keep the order of
    // EViewAction.
    const char* const captions[kViewActionCount] = {ui::kPreviewProgramView, ui::kPreviewClothView,
                                                    ui::kPreviewZoomIn, ui::kPreviewZoomOut,
                                                    ui::kLoomSetupCommand};
    // Zooming in takes Ctrl++ and Ctrl+= as in the grid.
    const QList<QKeySequence> keys[kViewActionCount] = {
        {QKeySequence(Qt::CTRL | Qt::Key_1)},
        {QKeySequence(Qt::CTRL | Qt::Key_2)},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {QKeySequence(Qt::CTRL | Qt::Key_L)}};
    for (int a = 0; a < kViewActionCount; ++a) {
        QAction& action = m_actions[static_cast<std::size_t>(a)];
        action.setText(ui::Tr(captions[a]));
        action.setShortcuts(keys[a]);
        m_panel.addAction(&action);
    }
    m_actions[kProgramView].setCheckable(true);
    m_actions[kProgramView].setChecked(true);
    m_actions[kClothView].setCheckable(true);
    connect(&m_actions[kProgramView], &QAction::triggered, this, [this] {
        m_panel.SetView(CPanelPreview::EView::Program);
        ShowViewChecks();
    });
    connect(&m_actions[kClothView], &QAction::triggered, this, [this] {
        m_panel.SetView(CPanelPreview::EView::Cloth);
        ShowViewChecks();
    });
    connect(&m_actions[kZoomIn], &QAction::triggered, this,
            [this] { m_panel.SetClothCell(m_panel.GetClothCell() * 2); });
    connect(&m_actions[kZoomOut], &QAction::triggered, this,
            [this] { m_panel.SetClothCell(m_panel.GetClothCell() / 2); });
    connect(&m_actions[kLoomSetup], &QAction::triggered, this, &CDlgPreview::OnLoomSetup);
    ShowCloth();

    LayoutControls();
    m_panel.setFocus();
}

// The cloth and its marks follow the loom setup; without a program there is no cloth to show.
void CDlgPreview::ShowCloth() {
    const bool woven = !m_panel.GetAllPicks().empty();
    for (EViewAction a : {kClothView, kZoomIn, kZoomOut})
        m_actions[a].setEnabled(woven);
    m_actions[kLoomSetup].setEnabled(m_doc != nullptr);
    if (!woven)
        return;
    // Past the return above m_doc is not null, since picks come only from a document. The callback
    // holds its own copy of the setup, so a changed m_setup has no effect until SetCloth is called
    // again. Marks are addresses of picks inside the document; findings with a negative pick name
    // no row and are left out.
    m_panel.SetCloth(m_doc->m_loopBodies, m_setup, [doc = m_doc, setup = m_setup] {
        std::set<const CPickRow*> marked;
        for (const SCheckFinding& finding : CheckProgram(doc->m_loopBodies, setup))
            if (finding.pick >= 0)
                marked.insert(&doc->GetLoopBody(finding.loopBody).GetPick(finding.pick));
        return marked;
    });
}

// Triggering a checkable action toggles it, so choosing the current view again would clear its
// check. Setting both from the panel's view keeps exactly one checked; setChecked does not emit
// triggered, so this does not loop.
void CDlgPreview::ShowViewChecks() {
    const bool cloth = m_panel.GetView() == CPanelPreview::EView::Cloth;
    m_actions[kProgramView].setChecked(!cloth);
    m_actions[kClothView].setChecked(cloth);
}

void CDlgPreview::OnLoomSetup() {
    CDlgLoomSetup dialog(m_setup, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_setup = dialog.GetSetup();
    ShowCloth();
}

void CDlgPreview::showEvent(QShowEvent* event) {
    CFixedSizeDialog::showEvent(event);
    m_panel.setFocus();
}

void CDlgPreview::LayoutControls() {
    const int w = width();
    const int h = height();
    // A QRect made from two points includes both corners, hence the extra -1: x runs from w - 96
    // to w - 17, which is 80 pixels.
    m_btnCancel.setGeometry(QRect(QPoint(w - 96, h - 40), QPoint(w - 16 - 1, h - 16 - 1)));
    m_btnOK.setGeometry(QRect(QPoint(w - 184, h - 40), QPoint(w - 104 - 1, h - 16 - 1)));
    m_panel.setGeometry(QRect(QPoint(16, 16), QPoint(w - 16 - 1, h - 60 - 1)));
}

void CDlgPreview::resizeEvent(QResizeEvent* event) {
    CFixedSizeDialog::resizeEvent(event);
    LayoutControls();
}

// Draws into a buffer first to avoid flicker. The inner block ends the buffer's painter before the
// image is drawn to the dialog.
void CDlgPreview::paintEvent(QPaintEvent*) {
    QImage buffer = CZemboBitmap::MakePaintBuffer(*this, size());
    {
        QPainter p(&buffer);
        p.fillRect(rect(), palette().color(QPalette::Button));
        CZemboBitmap::DrawEtchedLine(p, height() - 50, width(), palette());
    }
    QPainter(this).drawImage(0, 0, buffer);
}
