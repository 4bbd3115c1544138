// The about dialog: the fixed assignment of the 40 channels of a pick.
#pragma once

#include "controls/fixeddialog.h"

class CAboutDlg : public CFixedSizeDialog {
    Q_OBJECT

public:
    // Outer size, frame included.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 120;

    explicit CAboutDlg(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
