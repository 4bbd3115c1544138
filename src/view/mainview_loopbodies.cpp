// The loop-body list of the main view and the six operations on loop bodies.
#include <QListWidget>
#include <algorithm>

#include "grid/mainpanel.h"
#include "res/texts.h"
#include "view/mainview.h"

namespace {

// Positions in the loop-body image list. The second marks the one row that GetSelectedLoopBodyItem
// returns, the first all other rows.
constexpr int kLoopBodyImage = 0;
constexpr int kCurrentLoopBodyImage = 1;

// Rows count from 0 and names from 1, so row 0 is shown with the number 1. The title holds a
// literal "%d", which QString::arg would not fill, hence the replacement.
QString LoopBodyName(int index) {
    return ui::Tr(ui::kGridTitle).replace(QStringLiteral("%d"), QString::number(index + 1));
}

} // namespace

// A selected row past the end of the list counts as none. With nothing selected, -1 passes the
// test and is returned as it is.
int CMainView::GetCurrentLoopBodyItem() const {
    const int selected = GetSelectedLoopBodyItem();
    return selected < GetLoopBodyItemCount() ? selected : -1;
}

int CMainView::GetLoopBodyItemCount() const {
    return m_list->count();
}

// The topmost selected row, or -1 without a selection. Qt promises no order for the selected
// indexes, so the smallest is searched for: rows 4 and 2 give 2.
int CMainView::GetSelectedLoopBodyItem() const {
    int first = -1;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
        first = first < 0 ? index.row() : std::min(first, index.row());
    return first;
}

QIcon CMainView::LoopBodyIcon(int image) const {
    return QIcon(QPixmap::fromImage(m_imageLists[kListLoopBody].GetImage(image)));
}

// A row outside the list, -1 included, has no item and leaves the selection as it was.
void CMainView::SelectLoopBodyRow(int row) {
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(item);
}

void CMainView::RefreshLoopBodyList() {
    // Read before any row is removed, since removing the selected row changes the selection.
    const int selected = GetSelectedLoopBodyItem();
    if (!Doc()) {
        m_list->clear();
        return;
    }
    const int count = Doc()->GetLoopBodyCount();
    // Rows are added and removed only at the end, so the remaining items are reused and just get
    // their text anew. takeItem hands the item to the caller, which must delete it.
    while (m_list->count() > count)
        delete m_list->takeItem(m_list->count() - 1);
    while (m_list->count() < count)
        m_list->addItem(new QListWidgetItem(LoopBodyIcon(kLoopBodyImage), QString()));
    for (int i = 0; i < count; ++i)
        m_list->item(i)->setText(LoopBodyName(i));
    // The old row is kept or cut to the last one: with row 5 selected and 3 loop bodies left, row
    // 2 is selected.
    if (m_list->count() > 0 && selected >= 0)
        SelectLoopBodyRow(std::min(selected, m_list->count() - 1));
}

void CMainView::OnLoopBodySelChanged() {
    // Setting the icons changes the items again; that must not start another round.
    if (m_bRefreshingIcons)
        return;
    m_bRefreshingIcons = true;
    // Without a selection this is -1, which matches no row, so every row gets the plain icon.
    const int selected = GetSelectedLoopBodyItem();
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setIcon(
            LoopBodyIcon(i == selected ? kCurrentLoopBodyImage : kLoopBodyImage));
    m_bRefreshingIcons = false;
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    UpdateCommandStates();
}

bool CMainView::CanAppendLoopBody() const {
    return Doc() != nullptr;
}

bool CMainView::CanInsertLoopBody() const {
    return Doc() && GetSelectedLoopBodyItem() >= 0;
}

bool CMainView::CanMoveLoopBodyUp() const {
    const int s = GetSelectedLoopBodyItem();
    // The first row cannot go up, and s > 0 also rules out the -1 of no selection.
    return Doc() && s > 0 && s < m_list->count();
}

bool CMainView::CanMoveLoopBodyDown() const {
    const int s = GetSelectedLoopBodyItem();
    // The last row cannot go down: with 3 rows, s = 2 fails the test 2 < 2.
    return Doc() && s >= 0 && s < m_list->count() - 1;
}

bool CMainView::CanCopyLoopBody() const {
    return Doc() && GetSelectedLoopBodyItem() >= 0;
}

bool CMainView::CanDeleteLoopBody() const {
    return Doc() && GetSelectedLoopBodyItem() >= 0;
}

// A negative row leaves the selection to RefreshLoopBodyList, which keeps the old row or the
// nearest one left.
void CMainView::EndLoopBodyOperation(int row) {
    RefreshLoopBodyList();
    if (row >= 0)
        SelectLoopBodyRow(row);
    m_list->setFocus();
    m_panel->UpdateScrollRanges();
    m_panel->ResetSelection(true);
    UpdateCommandStates();
}

// The common end of the six operations. A null edit means that nothing was changed: nothing is
// pushed, and unchangedRow decides the selection.
void CMainView::EndLoopBodyEdit(EditOperationPtr edit, int unchangedRow) {
    int row = unchangedRow;
    if (edit) {
        // The row must be read before the move below, which leaves edit empty.
        row = edit->GetPlace(true).m_nLoopBody;
        m_session.Push(std::move(edit));
    }
    EndLoopBodyOperation(row);
}

void CMainView::OnAppendLoopBody() {
    // May be -1 here: appending needs an open document but no selected row.
    const int s = GetSelectedLoopBodyItem();
    EndLoopBodyEdit(Doc() ? MakeAppendLoopBody(*Doc(), s) : nullptr, -1);
}

void CMainView::OnInsertLoopBody() {
    const int s = GetSelectedLoopBodyItem();
    // Without a change the refresh keeps row s selected.
    EndLoopBodyEdit(Doc() ? MakeInsertLoopBody(*Doc(), s) : nullptr, -1);
}

void CMainView::OnMoveLoopBodyUp() {
    const int s = GetSelectedLoopBodyItem();
    EndLoopBodyEdit(Doc() ? MakeMoveLoopBodyUp(*Doc(), s) : nullptr, s);
}

void CMainView::OnMoveLoopBodyDown() {
    const int s = GetSelectedLoopBodyItem();
    EndLoopBodyEdit(Doc() ? MakeMoveLoopBodyDown(*Doc(), s) : nullptr, s);
}

void CMainView::OnCopyLoopBody() {
    const int s = GetSelectedLoopBodyItem();
    EndLoopBodyEdit(Doc() ? MakeCopyLoopBody(*Doc(), s) : nullptr, s);
}

void CMainView::OnDeleteLoopBody() {
    const int s = GetSelectedLoopBodyItem();
    // After a deletion the row to select comes from the edit; s is used only when nothing was
    // deleted.
    EndLoopBodyEdit(Doc() ? MakeDeleteLoopBody(*Doc(), s) : nullptr, s);
}
