#include "sheet/offscreensheet.h"

#include <QGuiApplication>
#include <optional>

#include "sheet/jobsheetpainter.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The platform's notes on the environment (no runtime folder, a missing font) are not for the
// user of a command-line program, who reads its own messages on standard error; errors still pass.
void PassOnlyErrors(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && g_previousHandler)
        g_previousHandler(type, context, text);
}

class CQuietQt {
public:
    CQuietQt() { g_previousHandler = qInstallMessageHandler(&PassOnlyErrors); }
    ~CQuietQt() { qInstallMessageHandler(g_previousHandler); }
    CQuietQt(const CQuietQt&) = delete;
    CQuietQt& operator=(const CQuietQt&) = delete;
};

} // namespace

std::vector<std::uint8_t> OffscreenJobSheetPdf(const SJobSheet& sheet) {
    // Fonts and images need a GUI application, and the offscreen platform needs no display.
    char name[] = "tessara-cli";
    char option[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    int argc = 3;
    std::optional<CQuietQt> quiet;
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        quiet.emplace();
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
