// The kit's button group: one window with a row of press and toggle items; the parent keeps the
// checks.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "controls/zemboctrlbase.h"

class CImageList;

// Notifies its parent with commandNotify(this, itemId, kCodeClicked): a toggle item on the press
// itself (after inverting its own check), a press item on the release inside the group. The group
// never changes the checks of other items: keeping one item of a mode group checked is the parent's
// job. Items get their rectangles at the next size change: x from 4 in steps of the item width, y
// from 8 to height - 8.
class CZemboGroupBtn : public CZemboCtrlBase {
    Q_OBJECT
public:
    CZemboGroupBtn(QWidget* parent, const QRect& rect, int id = 0);

    // The item icons; the list is not owned and must outlive the group. No repaint.
    void SetImageList(const CImageList* imageList) { m_imageList = imageList; }
    void SetItemWidth(int width) { m_nItemWidth = width; }

    // Appends a press item, not checked; returns its index.
    int AddItem(const QString& text, int id, int imageIndex, bool redraw);
    // An index out of range or a value equal to the current one is ignored.
    void SetItemToggle(int index, bool on, bool redraw);
    void SetItemCheck(int index, bool on, bool redraw);
    bool IsItemChecked(int index) const;

protected:
    void DoPaint(QPainter& dc, const QRect& client) override;
    void DoLayout(const QRect& client) override;
    bool DoLButtonDown(int x, int y) override;
    bool DoLButtonUp(int x, int y) override;
    bool DoCaptureChanged() override;

private:
    struct Item {
        QString text;
        int id = 0;
        int imageIndex = -1;
        bool toggle = false;
        bool checked = false;
        QRect rect; // empty until the next layout
    };

    bool IsValidIndex(int index) const {
        return index >= 0 && index < static_cast<int>(m_items.size());
    }

    std::vector<Item> m_items;
    const CImageList* m_imageList = nullptr;
    int m_nItemWidth = 80;
    int m_nPressedItem = -1;
};
