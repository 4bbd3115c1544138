// The editor's start-up, ended once its window is painted: one side of gui_bench_startup.
#include <QApplication>

#include "app/editorstart.h"
#include "startupquit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::unique_ptr<CMainFrame> frame = StartEditor(app, argc, argv);
    const CQuitWhenShown quit(*frame);
    return QApplication::exec();
}
