// The scroll area under the grid editor and the preview: bars that count in cells, and a wheel
// that pages the rows, over the bars as well.
#pragma once

#include <QAbstractScrollArea>

class CGridScrollArea : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CGridScrollArea(QWidget* parent = nullptr);

protected:
    // One page per notch, whatever the size of the delta; a sideways wheel does nothing.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
