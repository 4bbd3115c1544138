// The kit's one-line text label: left, centred or right aligned, no disabled look.
#pragma once

#include <QString>

#include "controls/zemboctrlbase.h"

class CZemboLable : public CZemboCtrlBase {
    Q_OBJECT
public:
    // Alignment bits (the low four bits of `align` are kept): bit 1 right, else bit 0 centred,
    // else left.
    enum : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    CZemboLable(QWidget* parent, const QRect& rect, const QString& text, int align, int id = 0);

    void SetText(const QString& text);
    QString GetText() const { return m_strText; }

protected:
    void DoPaint(QPainter& dc, const QRect& client) override;

private:
    QString m_strText;
    const int m_nAlign;
};
