#include "app/editorstart.h"

#include <QApplication>

#include "app/commandline.h"
#include "app/qttranslation.h"
#include "res/pictures.h"

std::unique_ptr<CMainFrame> StartEditor(QApplication& app, int argc, char** argv) {
    InstallQtTranslation(app);
    app.setWindowIcon(res::LoadAppIcon());
    auto frame = std::make_unique<CMainFrame>();
    frame->Start(GetCommandLinePath(argc, argv));
    return frame;
}
