// An image list: a bitmap strip cut into equal images, magenta (255,0,255) made transparent.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <vector>

class QPainter;

class CImageList {
public:
    CImageList() = default;
    // Cuts `strip` into images `imageWidth` wide and as high as the strip.
    static CImageList FromStrip(const QImage& strip, int imageWidth);

    bool IsNull() const { return m_images.empty(); }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QSize GetIconSize() const { return m_iconSize; }
    // ARGB32 image, the magenta pixels with alpha 0 (the mask); null for an invalid index.
    const QImage& GetImage(int index) const;
    // Draws image `index` with its mask, top-left corner at (x, y); an invalid index draws nothing.
    void Draw(QPainter& painter, int index, int x, int y) const;

private:
    std::vector<QImage> m_images;
    QSize m_iconSize;
};
