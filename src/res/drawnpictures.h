// The drawing of each picture of the resource table; pictures.cpp hands them out by id.
#pragma once

#include <QImage>

namespace res::drawn {

QImage FileCommands();     // 213
QImage LoopBody();         // 214
QImage LoopBodyCommands(); // 215
QImage Modes();            // 216
QImage PickCommands();     // 217
QImage HeaderGradient();   // 218
QImage Mark();             // 225
QImage ProgressFill();     // 227
QImage ProgressBack();     // 228
QImage Lamps();            // 229
QImage AppIcon(int size);  // 32 or 16

} // namespace res::drawn
