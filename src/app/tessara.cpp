// The editor: the main frame, a path from the command line, the event loop.
#include <QApplication>

#include "app/mainfrm.h"
#include "app/qttranslation.h"
#include "res/pictures.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtTranslation(app);
    app.setWindowIcon(res::LoadAppIcon());

    CMainFrame frame;
    frame.Start(QApplication::arguments());
    return QApplication::exec();
}
