// Renders the preview of a program, the download dialog after a run on the simulator and the dialog
// without a bridge (its red lamp) into PNG files for the documentation:
// tessara_dialog_screenshots PROGRAM.heb OUTPUT-FOLDER
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <string>

#include "doc/weavedoc.h"
#include "download/backends/simbridge.h"
#include "download/dlgdownload.h"
#include "grid/dlgpreview.h"

// Returns 0 when every picture was saved and every wait succeeded, 1 on a failure and 2 on wrong
// arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.heb OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // The preview shows the global document, so this is loaded before the dialog is built.
    g_pDoc = std::make_unique<CWeaveDoc>();
    if (!g_pDoc->LoadFile(argv[1])) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QWidget owner;
    owner.resize(1024, 768);
    owner.show();

    CDlgPreview preview(&owner);
    preview.show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    bool ok = preview.grab().save(out.filePath(QStringLiteral("preview.png")));

    std::unique_ptr<CSimBridge> sim;
    std::string error;
    if (!CSimBridge::Create(SSimOptions{}, sim, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    // The dialog is given a reference to the bridge; `sim` is declared first and therefore
    // destroyed after it.
    CDlgDownload download(*sim, &owner);
    download.show();
    download.OnOK();
    // Runs the event loop for up to 60 seconds until the download ends. The call stands left of
    // `&& ok` so that it runs even after an earlier failure; on a timeout the picture is still
    // taken, but the exit code becomes 1.
    ok = QTest::qWaitFor([&download] { return !download.IsDownloading(); }, 60000) && ok;
    QApplication::processEvents();
    ok = download.grab().save(out.filePath(QStringLiteral("download.png"))) && ok;

    SSimOptions absent;
    absent.absent = true;
    std::unique_ptr<CSimBridge> none;
    // Create has to succeed here too: the absent bridge is still an object, which the dialog below
    // needs.
    if (!CSimBridge::Create(absent, none, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    download.hide();
    CDlgDownload unconnected(*none, &owner);
    unconnected.show();
    ok = QTest::qWaitForWindowExposed(&unconnected) && ok;
    QApplication::processEvents();
    ok = unconnected.grab().save(out.filePath(QStringLiteral("download-nobridge.png"))) && ok;
    return ok ? 0 : 1;
}
