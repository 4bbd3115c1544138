// The application's pictures, cursors and icon, drawn in code at their exact sizes.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

#include "res/imagelist.h"

namespace res {

enum : int {
    IDB_FILE_COMMANDS = 213,   // 14 images of 16x16
    IDB_LOOP_BODY = 214,       // 2 images of 20x20
    IDB_EDIT_COMMANDS = 215,   // 8 images of 16x16
    IDB_MODES = 216,           // 3 images of 16x16
    IDB_PICK_COMMANDS = 217,   // 6 images of 16x16
    IDB_HEADER_GRADIENT = 218, // 240x24
    IDB_MARK = 225,            // 12x12
    IDB_PROGRESS_FILL = 227,   // 30x30
    IDB_PROGRESS_BACK = 228,   // 36x36
    IDB_LAMPS = 229,           // 2 images of 10x10
};

// The whole bitmap at its exact size (ARGB32); magenta (255,0,255) where it is transparent.
QImage GetBitmap(int id);
// A strip bitmap cut into its images with their masks; an id that is not a strip gives one image.
CImageList LoadImageList(int id);

enum class ECursor { Pencil, ThickPlus, CrossHair, DownArrow, RightArrow };
QCursor GetCursor(ECursor cursor);

// The application icon with its 32x32 and 16x16 images.
QIcon LoadAppIcon();

} // namespace res
