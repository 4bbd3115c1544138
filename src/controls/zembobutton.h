// The kit's push button: icon and caption centred on a system push-button face, with a tooltip.
#pragma once

#include <QString>

#include "controls/zemboctrlbase.h"

class CImageList;

// Notifies its parent with commandNotify(this, GetId(), kCodeClicked) once per completed click:
// a left press on the enabled button and the release inside it. Releasing outside sends nothing.
// The button never takes the keyboard focus.
class CZemboButton : public CZemboCtrlBase {
    Q_OBJECT
public:
    CZemboButton(QWidget* parent, const QRect& rect, const QString& caption, int id = 0);

    // The caption given at creation.
    QString GetText() const { return m_strText; }

    // Icons of the button; the list is not owned and must outlive the button. No repaint.
    void SetImageList(const CImageList* imageList) { m_imageList = imageList; }
    void SetImageIndexes(int normal, int pressed, int disabled);
    // An empty text removes the tooltip.
    void SetToolTipText(const QString& text);

    bool IsPressed() const { return m_bPressed; }

protected:
    void DoPaint(QPainter& dc, const QRect& client) override;
    bool DoLButtonDown(int x, int y) override;
    bool DoLButtonUp(int x, int y) override;
    bool DoCaptureChanged() override;
    void changeEvent(QEvent* event) override;

private:
    QString m_strText;
    const CImageList* m_imageList = nullptr;
    int m_nNormalImage = 0;
    int m_nPressedImage = 0;
    int m_nDisabledImage = 0;
    bool m_bPressed = false;
    QString m_strToolTip;
};
