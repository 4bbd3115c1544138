// A bare Qt program showing one 960 x 600 main window, ended once it is painted: the other side
// of gui_bench_startup.
#include <QApplication>
#include <QMainWindow>

#include "startupquit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(960, 600);
    window.show();
    const CQuitWhenShown quit(window);
    return QApplication::exec();
}
