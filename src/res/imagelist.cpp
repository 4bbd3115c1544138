/*
 * Cuts a strip into separate images once, giving magenta alpha 0, so that drawing needs no mask of
 * its own.
 */
#include "res/imagelist.h"

#include <QPainter>

CImageList CImageList::FromStrip(const QImage& strip, int imageWidth) {
    CImageList list;
    if (strip.isNull() || imageWidth <= 0)
        return list;
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // Whole images only: a strip 50 wide cut at 16 gives 3, and the last 2 columns are dropped.
    const int count = argb.width() / imageWidth;
    list.m_iconSize = QSize(imageWidth, argb.height());
    for (int i = 0; i < count; ++i) {
        QImage image = argb.copy(i * imageWidth, 0, imageWidth, argb.height());
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The alpha byte is left out of the comparison, so magenta matches whatever its
                // alpha.
                if ((line[x] & 0x00FFFFFFu) == 0x00FF00FFu)
                    line[x] = 0;
            }
        }
        list.m_images.push_back(std::move(image));
    }
    return list;
}

const QImage& CImageList::GetImage(int index) const {
    // Static, so the reference returned for an invalid index stays valid.
    static const QImage none;
    if (index < 0 || index >= GetImageCount())
        return none;
    return m_images[static_cast<std::size_t>(index)];
}

void CImageList::Draw(QPainter& painter, int index, int x, int y) const {
    if (index < 0 || index >= GetImageCount())
        return;
    painter.drawImage(x, y, GetImage(index));
}
