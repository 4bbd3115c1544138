#include "app/editorstart.h"

#include <QApplication>
#include <QThreadPool>

#include "app/commandline.h"
#include "app/qttranslation.h"
#include "res/pictures.h"

std::unique_ptr<CMainFrame> StartEditor(QApplication& app, int argc, char** argv) {
    // The raster engine splits a fill of many spans across the global thread pool, as Fusion's
    // scroll bar edges are: the first paint would start a thread per core and wait for them. One
    // thread does the same fills in the same order, at a fraction of the cost; started now, it is
    // ready before the first paint.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->start([] {});
    InstallQtTranslation(app);
    app.setWindowIcon(res::LoadAppIcon());
    auto frame = std::make_unique<CMainFrame>();
    frame->Start(GetCommandLinePath(argc, argv));
    return frame;
}
