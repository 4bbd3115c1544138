// The editor: the main frame, a path from the command line, the event loop.
#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include "app/commandline.h"
#include "app/mainfrm.h"
#include "res/pictures.h"
#include "view/mainview.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(res::LoadAppIcon());

    CMainFrame frame;
    frame.ShowAsStored();
    // QApplication has taken its own options out of argv.
    const std::filesystem::path path = GetCommandLinePath(argc, argv);
    if (!path.empty())
        frame.GetView().OpenDocument(path);

    // For black-box tests: report the title and the total display once the window is up, then
    // close as the user would.
    if (qEnvironmentVariableIsSet("TESSARA_REPORT_STATE")) {
        QTimer::singleShot(0, &frame, [&frame] {
            QTextStream out(stdout);
            out << frame.windowTitle() << '\n' << frame.GetView().GetTotalText() << '\n';
            out.flush();
            frame.close();
        });
    }
    return QApplication::exec();
}
