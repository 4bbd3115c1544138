// Renders the main window with a program, the settings and the about dialog into PNG files for the
// documentation: screenshots PROGRAM.heb OUTPUT-FOLDER [en]
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "app/mainfrm.h"
#include "app/qttranslation.h"
#include "controls/zembogroupbtn.h"
#include "doc/language.h"
#include "grid/mainpanel.h"
#include "view/aboutdlg.h"
#include "view/dlgsetting.h"
#include "view/mainview.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "en") == 0)) {
        std::fprintf(stderr, "usage: %s PROGRAM.heb OUTPUT-FOLDER [en]\n", argv[0]);
        return 2;
    }
    // In English the files are NAME-en.png.
    const bool english = argc == 4;
    if (english) {
        InstallTranslation(app, ELanguage::kEnglish);
        SetCoreLanguage(ELanguage::kEnglish);
    }
    const auto png = [english](const char* name) {
        return QString::fromLatin1(name) + QLatin1String(english ? "-en.png" : ".png");
    };
    // Never the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QDir out(QString::fromLocal8Bit(argv[2]));

    CMainFrame frame;
    // Wide and tall enough for the whole grid, the 送经 column and the 循环次数 box included.
    frame.resize(1180, 800);
    frame.show();
    CMainView& view = frame.GetView();
    if (!view.OpenDocument(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (view.GetLoopBodyList().count() > 1)
        view.GetLoopBodyList().setCurrentRow(1);
    // A copy-mode rectangle, as a user marks one before copying it.
    view.OnCommand(&view.GetModeGroup(), CMainView::kModeItemCopy, 0);
    CMainPanel& panel = view.GetPanel();
    panel.GetSelection().m_nAnchorCol = 2;
    panel.GetSelection().m_nAnchorRow = 3;
    panel.GetSelection().m_nEndCol = 5;
    panel.GetSelection().m_nEndRow = 6;
    view.UpdateCommandStates();
    panel.ResetSelection(false);
    QApplication::processEvents();
    bool ok = frame.grab().save(out.filePath(png("mainwindow")));

    std::int32_t loopCount = 1, weiCount = 20;
    CDlgSetting setting(loopCount, weiCount, &frame);
    setting.show();
    QApplication::processEvents();
    ok = setting.grab().save(out.filePath(png("settings"))) && ok;

    CAboutDlg about(&frame);
    about.show();
    QApplication::processEvents();
    ok = about.grab().save(out.filePath(png("about"))) && ok;
    return ok ? 0 : 1;
}
