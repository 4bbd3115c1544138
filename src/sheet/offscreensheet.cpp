#include "sheet/offscreensheet.h"

#include <QGuiApplication>
#include <optional>

#include "sheet/jobsheetpainter.h"

std::vector<std::uint8_t> OffscreenJobSheetPdf(const SJobSheet& sheet) {
    // Fonts and images need a GUI application, and the offscreen platform needs no display.
    char name[] = "tessara-cli";
    char option[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    int argc = 3;
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
#ifdef _WIN32
        // There the offscreen platform finds fonts in QT_QPA_FONTDIR only: the system's fonts.
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && !qEnvironmentVariableIsEmpty("WINDIR"))
            qputenv("QT_QPA_FONTDIR",
                    (qEnvironmentVariable("WINDIR") + QStringLiteral("/Fonts")).toUtf8());
#endif
        app.emplace(argc, argv);
    }
    return JobSheetPdf(sheet);
}
