/*
 * Maps picture ids to the functions that draw them, and cuts the strips into image lists. Nothing
 * is cached here: each call draws its picture again.
 */
#include "res/pictures.h"

#include "res/drawnpictures.h"

#include <QPixmap>

namespace res {

QImage GetBitmap(int id) {
    switch (id) {
    case IDB_FILE_COMMANDS:
        return drawn::FileCommands();
    case IDB_LOOP_BODY:
        return drawn::LoopBody();
    case IDB_EDIT_COMMANDS:
        return drawn::LoopBodyCommands();
    case IDB_MODES:
        return drawn::Modes();
    case IDB_PICK_COMMANDS:
        return drawn::PickCommands();
    case IDB_HEADER_GRADIENT:
        return drawn::HeaderGradient();
    case IDB_MARK:
        return drawn::Mark();
    case IDB_PROGRESS_FILL:
        return drawn::ProgressFill();
    case IDB_PROGRESS_BACK:
        return drawn::ProgressBack();
    case IDB_LAMPS:
        return drawn::Lamps();
    default:
        return {};
    }
}

CImageList LoadImageList(int id) {
    const QImage bitmap = GetBitmap(id);
    // The full width stands for ids that are not strips and gives one image. An unknown id has a
    // null bitmap, from which FromStrip makes an empty list.
    int imageWidth = bitmap.width();
    switch (id) {
    case IDB_FILE_COMMANDS:
    case IDB_EDIT_COMMANDS:
    case IDB_MODES:
    case IDB_PICK_COMMANDS:
        imageWidth = 16;
        break;
    case IDB_LOOP_BODY:
        imageWidth = 20;
        break;
    case IDB_LAMPS:
        imageWidth = 10;
        break;
    default:
        break;
    }
    return CImageList::FromStrip(bitmap, imageWidth);
}

QIcon LoadAppIcon() {
    QIcon icon;
    // QPixmap needs a running QGuiApplication, so this cannot be called before one exists.
    icon.addPixmap(QPixmap::fromImage(drawn::AppIcon(32)));
    icon.addPixmap(QPixmap::fromImage(drawn::AppIcon(16)));
    return icon;
}

} // namespace res
