// Renders the preview of a program, its cloth on as many shafts as it raises, the download dialog
// after a run on the simulator and the dialog without a bridge (its red lamp) into PNG files for
// the documentation:
// tessara_dialog_screenshots PROGRAM.heb OUTPUT-FOLDER [en]
#include <QApplication>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/qttranslation.h"
#include "doc/language.h"
#include "doc/weavedoc.h"
#include "download/backends/simbridge.h"
#include "grid/dlgpreview.h"
#include "view/dlgdownload.h"

// Returns 2 for wrong arguments and 1 when loading, creating a bridge, waiting or saving fails.
int main(int argc, char** argv) {
    // Comes before the argument count is checked because QApplication removes the options Qt
    // itself understands from argc and argv.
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
    CWeaveDoc doc;
    if (!doc.LoadFile(argv[1])) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QWidget owner;
    owner.resize(1024, 768);
    owner.show();

    CDlgPreview preview(&doc, &owner);
    preview.show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    bool ok = preview.grab().save(out.filePath(png("preview")));

    SLoomSetup loom;
    std::uint32_t raised = 0;
    for (const CLoopBody& body : doc.m_loopBodies)
        for (const CPickRow& pick : body.m_picks)
            raised |= KnivesOf(pick);
    // The bit width counts up to the highest knife raised, gaps included: a mask of 0b100001 gives
    // 6 shafts. A program that raises nothing has width 0 and falls back to the minimum.
    loom.shafts = std::max(SLoomSetup::kMinShafts, static_cast<int>(std::bit_width(raised)));
    CDlgPreview cloth(&doc, &owner, loom);
    cloth.GetViewAction(CDlgPreview::kClothView).trigger();
    cloth.show();
    QApplication::processEvents();
    // The save stands left of && so that a failure before it doesn't keep this picture from being
    // written; ok still remembers that failure.
    ok = cloth.grab().save(out.filePath(png("preview-cloth"))) && ok;
    cloth.hide();

    // Declared ahead of the dialog that is given the bridge, and therefore destroyed after it.
    std::unique_ptr<CSimBridge> sim;
    std::string error;
    if (!CSimBridge::Create(SSimOptions{}, sim, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    CDlgDownload download(*sim, std::string(), image, &owner);
    download.show();
    download.OnOK();
    // Runs the event loop until the download ends, for 60 seconds at most. After a timeout the
    // dialog is still grabbed as it stands, but the program returns 1.
    ok = QTest::qWaitFor([&download] { return !download.IsDownloading(); }, 60000) && ok;
    QApplication::processEvents();
    ok = download.grab().save(out.filePath(png("download"))) && ok;

    SSimOptions absent;
    absent.absent = true;
    std::unique_ptr<CSimBridge> none;
    if (!CSimBridge::Create(absent, none, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    download.hide();
    // Gets the same image as the first dialog, so only the bridge differs. No download is started
    // here.
    CDlgDownload unconnected(*none, std::string(), image, &owner);
    unconnected.show();
    ok = QTest::qWaitForWindowExposed(&unconnected) && ok;
    QApplication::processEvents();
    ok = unconnected.grab().save(out.filePath(png("download-nobridge"))) && ok;
    return ok ? 0 : 1;
}
