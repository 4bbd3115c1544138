// Cutting a magenta-keyed strip into images with masks, and drawing them.
#include "res/imagelist.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// qRgb sets alpha to 255, so a comparison with this value also requires an opaque pixel.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Three 4x2 images: image i has colour i+1 in its left column, magenta elsewhere,
// and a near-magenta pixel that must stay opaque.
QImage SampleStrip(QImage::Format format) {
    QImage strip(12, 2, QImage::Format_RGB32);
    strip.fill(kMagenta);
    for (int i = 0; i < 3; ++i) {
        strip.setPixel(i * 4, 0, qRgb(10 * (i + 1), 20, 30));
        strip.setPixel(i * 4, 1, qRgb(10 * (i + 1), 20, 30));
    }
    // x = 5 is column 1 of image 1, as 5 = 1 * 4 + 1. Red differs from the key by one, so a mask
    // made with any tolerance would wrongly remove this pixel.
    strip.setPixel(5, 1, qRgb(254, 0, 255));
    return strip.convertToFormat(format);
}

TEST(ImageList, CutsStripAndMasksExactlyTheMagentaPixels) {
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(static_cast<int>(format));
        const CImageList list = CImageList::FromStrip(SampleStrip(format), 4);
        ASSERT_EQ(list.GetImageCount(), 3);
        EXPECT_EQ(list.GetIconSize(), QSize(4, 2));
        for (int i = 0; i < 3; ++i) {
            const QImage& image = list.GetImage(i);
            EXPECT_EQ(image.size(), QSize(4, 2));
            int transparent = 0;
            for (int y = 0; y < 2; ++y) {
                // qRgb carries alpha 255, so this also proves that the left column stayed opaque.
                EXPECT_EQ(image.pixel(0, y), qRgb(10 * (i + 1), 20, 30));
                for (int x = 0; x < 4; ++x)
                    transparent += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
            }
            // Each image has 8 pixels, 2 of them in the coloured left column, which leaves 6
            // masked. Image 1 also keeps its near-magenta pixel, hence 5.
            EXPECT_EQ(transparent, i == 1 ? 5 : 6) << "image " << i;
        }
        EXPECT_EQ(list.GetImage(1).pixel(1, 1), qRgb(254, 0, 255));
    }
}

TEST(ImageList, PartialTrailingImageAndBadInputs) {
    // 12 / 5 gives 2 whole images; the 2 columns left over are dropped.
    EXPECT_EQ(CImageList::FromStrip(SampleStrip(QImage::Format_RGB32), 5).GetImageCount(), 2);
    EXPECT_TRUE(CImageList::FromStrip(SampleStrip(QImage::Format_RGB32), 0).IsNull());
    // One column more than the strip has, so not even one whole image fits.
    EXPECT_TRUE(CImageList::FromStrip(SampleStrip(QImage::Format_RGB32), 13).IsNull());
    EXPECT_TRUE(CImageList::FromStrip(QImage(), 4).IsNull());
    const CImageList empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty.GetImage(0).isNull());
}

TEST(ImageList, DrawLeavesTheBackgroundWhereTheMaskIs) {
    const CImageList list = CImageList::FromStrip(SampleStrip(QImage::Format_RGB32), 4);
    QImage target(8, 4, QImage::Format_ARGB32);
    target.fill(qRgb(1, 2, 3));
    {
        // The inner block ends the painter before the target's pixels are read.
        QPainter painter(&target);
        // Image 2 starts at (3, 1), so its coloured column covers rows 1 and 2 of column 3, and
        // its masked columns fall on 4 to 6.
        list.Draw(painter, 2, 3, 1);
        list.Draw(painter, 3, 0, 0); // no such image
        list.Draw(painter, -1, 0, 0);
    }
    EXPECT_EQ(target.pixel(3, 1), qRgb(30, 20, 30));
    EXPECT_EQ(target.pixel(3, 2), qRgb(30, 20, 30));
    EXPECT_EQ(target.pixel(4, 1), qRgb(1, 2, 3));
    // Image 0 has colour in its top left pixel, so falling back to a valid image for index 3 or -1
    // would show here.
    EXPECT_EQ(target.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(target.pixel(6, 2), qRgb(1, 2, 3));
}

} // namespace
