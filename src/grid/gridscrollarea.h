// The scroll area under the grid editor and the preview: bars that count in cells, and a wheel
// that pages the rows, over the bars as well.
#pragma once

#include <QAbstractScrollArea>

class CGridScrollArea : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CGridScrollArea(QWidget* parent = nullptr);

protected:
    // One page of rows per notch, whatever the size of the delta; with Shift, the system's lines
    // per notch sideways. A sideways wheel alone does nothing.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
