// The editor: the main frame, a path from the command line, the event loop.
#include <QApplication>

#include "app/editorstart.h"

int main(int argc, char** argv) {
    // Before Qt, which needs a display.
    if (AsksForVersion(argc, argv))
        return PrintEditorVersion();
    QApplication app(argc, argv);
    // QApplication has taken its own options out of argv.
    const std::unique_ptr<CMainFrame> frame = StartEditor(app, argc, argv);
    return QApplication::exec();
}
