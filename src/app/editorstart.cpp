#include "app/editorstart.h"

#include <QApplication>
#include <QThreadPool>
#include <cstdio>

#include "app/commandline.h"
#include "app/qttranslation.h"
#include "cli/console.h"
#include "doc/coretexts.h"
#include "res/pictures.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::unique_ptr<CMainFrame> StartEditor(QApplication& app, int argc, char** argv) {
    // The raster engine splits a fill of many spans across the global thread pool, as Fusion's
    // scroll bar edges are: the first paint would start a thread per core and wait for them. One
    // thread does the same fills in the same order, at a fraction of the cost; started now, it is
    // ready before the first paint.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->start([] {});
    const SEditorCommandLine line = ReadEditorCommandLine(argc, argv);
    const ELanguage language = ChooseLanguage(line.language, CMainFrame::StoredLanguage());
    SetCoreLanguage(language);
    InstallTranslation(app, language);
    app.setWindowIcon(res::LoadAppIcon());
    auto frame = std::make_unique<CMainFrame>();
    frame->Start(line.path);
    return frame;
}

bool AsksForVersion(int argc, char** argv) {
    return ReadEditorCommandLine(argc, argv).path == "--version";
}

int PrintEditorVersion() {
#ifdef _WIN32
    // A windowed program has no standard output of its own unless it was redirected: write to
    // the console of the command prompt that started it.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN &&
        AttachConsole(ATTACH_PARENT_PROCESS))
        std::freopen("CONOUT$", "w", stdout);
#endif
    WriteText(stdout, texts::VersionNotice("tessara"));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
