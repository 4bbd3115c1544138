// Shared helpers of the control kit's tests: known colours, small icon strips and rendering.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "res/imagelist.h"

namespace kittest {

inline const QColor kFace(200, 200, 200);
inline const QColor kLight(255, 255, 255);
inline const QColor kMidlight(230, 230, 230);
inline const QColor kDark(100, 100, 100);
inline const QColor kShadow(0, 0, 0);
inline const QColor kText(0, 0, 128);
inline const QColor kInk(255, 0, 0); // the opaque pixels of the test icons

// Distinct system colours, so that face, edges and icons tell apart by pixel.
inline QPalette Palette() {
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, kFace);
        palette.setColor(group, QPalette::Light, kLight);
        palette.setColor(group, QPalette::Midlight, kMidlight);
        palette.setColor(group, QPalette::Dark, kDark);
        palette.setColor(group, QPalette::Shadow, kShadow);
        palette.setColor(group, QPalette::ButtonText, kText);
    }
    return palette;
}

// A strip of 16x16 icons on magenta: icon 0 has an opaque 6x4 block at (5, 6), icon 1 none.
inline CImageList IconStrip() {
    QImage strip(32, 16, QImage::Format_ARGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter(&strip).fillRect(5, 6, 6, 4, kInk);
    return CImageList::FromStrip(strip, 16);
}

inline QImage Canvas(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline QImage Render(QWidget& widget) {
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

inline QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Bounding box of the pixels of one colour; null when there are none.
inline QRect Find(const QImage& image, const QColor& colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Bounding box of the pixels that differ from `colour` inside `area`.
inline QRect FindOther(const QImage& image, const QColor& colour, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace kittest
