// The fair floor of the editor's start-up: one 960 x 600 main window showing the editor's Chinese
// texts in the same kinds of widgets (21 buttons with their tooltips, the labels, a list, an edit,
// the grid's header texts painted, two scroll bars) and nothing else, ended once it is painted:
// the third side of gui_bench_startup.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "res/texts.h"
#include "startupquit.h"

namespace {

// "循环体(1)", as the list and the grid's title name the first loop body.
QString FirstLoopBodyName() {
    // The stored title is a pattern containing "%d"; replacing that by text turns it into the name
    // of body 1.
    return QString(ui::kGridTitle).replace(QStringLiteral("%d"), QStringLiteral("1"));
}

struct SButtonText {
    const char* caption;
    const char* toolTip;
};
constexpr SButtonText kButtons[] = {
    {ui::kNew, ui::kNewTip},
    {ui::kOpen, ui::kOpenTip},
    {ui::kSave, ui::kSaveTip},
    {ui::kSaveAs, ui::kSaveAsTip},
    {ui::kClose, ui::kCloseTip},
    {ui::kSetting, ui::kSettingTip},
    {ui::kHelp, ui::kHelpTip},
    {ui::kAppendLoopBody, ui::kAppendLoopBodyTip},
    {ui::kInsertLoopBody, ui::kInsertLoopBodyTip},
    {ui::kMoveLoopBodyUp, ui::kMoveLoopBodyUpTip},
    {ui::kMoveLoopBodyDown, ui::kMoveLoopBodyDownTip},
    {ui::kCopyLoopBody, ui::kCopyLoopBodyTip},
    {ui::kDeleteLoopBody, ui::kDeleteLoopBodyTip},
    {ui::kPreview, ui::kPreviewTip},
    {ui::kDownload, ui::kDownloadTip},
    {ui::kAppendPick, ui::kAppendPickTip},
    {ui::kInsertPick, ui::kInsertPickTip},
    {ui::kEraseSelection, ui::kEraseSelectionTip},
    {ui::kDeleteSelectedPicks, ui::kDeleteSelectedPicksTip},
    {ui::kCopySelection, ui::kCopySelectionTip},
    {ui::kPaste, ui::kPasteTip},
};

// The grid's header texts on a viewport between two scroll bars.
class CHeaderTexts : public QAbstractScrollArea {
public:
    // The policies keep both bars visible whatever their ranges are. The ranges only give the
    // sliders something to travel over: paintEvent never reads the scroll positions, so moving a
    // bar does not shift the texts.
    explicit CHeaderTexts(QWidget* parent) : QAbstractScrollArea(parent) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        horizontalScrollBar()->setRange(0, 53);
        verticalScrollBar()->setRange(0, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A scroll area receives its viewport's paint events here, so the painter has to be opened
        // on the viewport and not on the widget itself.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::white);
        const char* captions[] = {ui::kGridPickCountLabel, ui::kGridLoopCountLabel,
                                  ui::kGridDobbyCaption,   ui::kGridColourCaption,
                                  ui::kGridRaisingCaption, ui::kGridTakeUpCaption,
                                  ui::kGridLetOffCaption};
        int left = 8;
        QStringList headers{FirstLoopBodyName()};
        for (const char* caption : captions)
            headers.append(QString::fromUtf8(caption));
        // Each text starts 16 pixels after the measured end of the one before, the first at x = 8,
        // all on the baseline y = 20.
        for (const QString& text : headers) {
            painter.drawText(left, 20, text);
            left += painter.fontMetrics().horizontalAdvance(text) + 16;
        }
        // Cells are 16 pixels wide without gaps: number 1 starts at x = 16 and number 40 ends at
        // 656, inside the 716 pixels main gives this widget.
        for (int column = 1; column <= 40; ++column)
            painter.drawText(QRect(16 * column, 40, 16, 16), Qt::AlignCenter,
                             QString::number(column));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(960, 600);
    // Every control below is a child of this widget and is deleted by it; their geometries are
    // relative to it.
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    int left = 4;
    int top = 4;
    // Buttons step by 68 pixels and wrap once the next left edge passes 900. The 14th sits at 888
    // and ends at 952; the next would start at 956, so it goes to the second row, which takes the
    // remaining 7 at top = 40.
    for (const SButtonText& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), client);
        button->setToolTip(QString::fromUtf8(b.toolTip));
        button->setGeometry(left, top, 64, 32);
        left += 68;
        if (left > 900) {
            left = 4;
            top += 36;
        }
    }
    // Steps past the unfinished second row: 40 becomes 80 for the labels, then 104 for the list
    // and the grid, whose height of 492 leaves 4 pixels at the bottom.
    top += 40;
    auto* bodies = new QLabel(QString::fromUtf8(ui::kLoopBodyListLabel), client);
    bodies->setGeometry(4, top, 120, 20);
    auto* data = new QLabel(QString::fromUtf8(ui::kDataListLabel), client);
    data->setGeometry(240, top, 120, 20);
    auto* totalLabel = new QLabel(QString::fromUtf8(ui::kTotalPicksLabel), client);
    totalLabel->setGeometry(700, top, 60, 20);
    auto* total = new QLineEdit(QStringLiteral("20"), client);
    total->setGeometry(760, top, 80, 20);
    top += 24;
    auto* list = new QListWidget(client);
    list->addItem(FirstLoopBodyName());
    list->setGeometry(4, top, 224, 600 - top - 4);
    auto* grid = new CHeaderTexts(client);
    grid->setGeometry(240, top, 960 - 244, 600 - top - 4);
    window.show();
    // Must stay alive while the event loop runs, since it is the event filter on the window's
    // handle. Its queued call ends the process from inside exec(), so on that path no destructor
    // here runs.
    const CQuitWhenShown quit(window);
    return QApplication::exec();
}
