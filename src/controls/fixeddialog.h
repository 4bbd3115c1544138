// The shell of the editor's dialogs: modal, a fixed outer size, frame included, centred over the
// owner, with a caption and a close box only.
#pragma once

#include <QDialog>
#include <QSize>

class CFixedSizeDialog : public QDialog {
    Q_OBJECT

public:
    CFixedSizeDialog(QWidget* owner, QSize outerSize);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSize m_outerSize;
};
