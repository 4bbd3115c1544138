#include "app/editorstart.h"

#include <QApplication>

#include "app/qttranslation.h"
#include "res/pictures.h"

std::unique_ptr<CMainFrame> StartEditor(QApplication& app) {
    InstallQtTranslation(app);
    app.setWindowIcon(res::LoadAppIcon());
    auto frame = std::make_unique<CMainFrame>();
    frame->Start(QApplication::arguments());
    return frame;
}
