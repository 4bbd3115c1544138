// The about dialog: the fixed assignment of the 40 channels of a pick.
#pragma once

#include "controls/fixeddialog.h"

#include <functional>

class CAboutDlg : public CFixedSizeDialog {
    Q_OBJECT

public:
    // Outer size, frame included.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 120;

    explicit CAboutDlg(QWidget* owner);

    // F1 opens the second page, the shortcuts, which the fixed size has no room for.
    void SetSecondPage(std::function<void()> open) { m_openSecondPage = std::move(open); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_openSecondPage;
};
