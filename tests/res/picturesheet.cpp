// Renders every picture enlarged into a contact sheet, so a person can judge the look:
// tessara_res_sheet OUTPUT.png [FOLDER] also saves each picture 8x as FOLDER/<id>.png.
#include "res/pictures.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QPainter>
#include <cstdio>

namespace {

constexpr QRgb kButtonFace = 0xFFD4D0C8;

// The fast transformation copies the nearest pixel, so with a whole scale each source pixel
// becomes a solid square. Smooth scaling would blur the very details the sheet is meant to show.
QImage Enlarged(const QImage& image, int scale) {
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The strip as the program shows it: magenta left out, on the button face.
QImage OnButtonFace(const QImage& strip, int imageWidth) {
    QImage shown(strip.size(), QImage::Format_ARGB32);
    shown.fill(kButtonFace);
    QPainter painter(&shown);
    // The mask is made from exact magenta alone, so pictures without the key are drawn in full by
    // the same path.
    const CImageList list = CImageList::FromStrip(strip, imageWidth);
    for (int i = 0; i < list.GetImageCount(); ++i)
        list.Draw(painter, i, i * imageWidth, 0);
    return shown;
}

QImage CursorImage(const QCursor& cursor) {
    const QImage shape = cursor.bitmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage image(shape.size(), QImage::Format_ARGB32);
    // This background is neither black nor white, so both the outline and the inside of a cursor
    // stand out from it.
    image.fill(qRgb(128, 160, 128));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Black in the mask marks an opaque pixel; elsewhere the background stays.
            if (mask.pixel(x, y) == qRgb(0, 0, 0))
                image.setPixel(x, y, shape.pixel(x, y));
        }
    }
    const QPoint hot = cursor.hotSpot();
    // Set last, so that the marker covers whatever the cursor has at that pixel.
    image.setPixel(hot, qRgb(255, 0, 0));
    return image;
}

struct Entry {
    QString label;
    QImage image;   // as shown
    int imageWidth; // numbered images of this width; 0 for none
};

} // namespace

// Collects all pictures as entries first, because the sheet's size depends on them, then draws and
// saves it. Exits with 2 for a missing argument, 1 if the sheet cannot be saved and 0 otherwise.
int main(int argc, char** argv) {
    // Must exist before any pixmap or cursor is made. It also takes Qt's own options out of argc
    // and argv, so the checks below see the remaining arguments.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [FOLDER]\n", argv[0]);
        return 2;
    }
    const struct {
        int id;
        int width;
    } strips[] = {
        {res::IDB_FILE_COMMANDS, 16}, {res::IDB_LOOP_BODY, 20},     {res::IDB_EDIT_COMMANDS, 16},
        {res::IDB_MODES, 16},         {res::IDB_PICK_COMMANDS, 16}, {res::IDB_HEADER_GRADIENT, 240},
        {res::IDB_MARK, 12},          {res::IDB_PROGRESS_FILL, 30}, {res::IDB_PROGRESS_BACK, 36},
        {res::IDB_LAMPS, 10},
    };
    std::vector<Entry> entries;
    for (const auto& strip : strips) {
        const QImage bitmap = res::GetBitmap(strip.id);
        // A strip with a single image gets width 0 and so no numbers: the header gradient is 240
        // wide and so is its one image.
        entries.push_back({QString("bitmap %1").arg(strip.id), OnButtonFace(bitmap, strip.width),
                           bitmap.width() > strip.width ? strip.width : 0});
        // Saves the bitmap as it is, with the magenta still in it, unlike the sheet.
        if (argc > 2)
            Enlarged(bitmap, 8).save(QDir(argv[2]).filePath(QString("%1.png").arg(strip.id)));
    }
    // Needs no fill, since the five 32-pixel cursor images are opaque and cover it completely.
    QImage cursors(5 * 32, 32, QImage::Format_ARGB32);
    {
        QPainter painter(&cursors);
        const res::ECursor all[] = {res::ECursor::Pencil, res::ECursor::ThickPlus,
                                    res::ECursor::CrossHair, res::ECursor::DownArrow,
                                    res::ECursor::RightArrow};
        for (int i = 0; i < 5; ++i)
            painter.drawImage(i * 32, 0, CursorImage(res::GetCursor(all[i])));
    }
    entries.push_back({"cursors (hot spot red)", cursors, 32});
    if (argc > 2)
        Enlarged(cursors, 8).save(QDir(argv[2]).filePath("cursors.png"));
    QImage icons(48, 32, QImage::Format_ARGB32);
    // The 16-pixel icon leaves the lower part of its column uncovered, and both icons have
    // transparent pixels, so the background has to be set first.
    icons.fill(kButtonFace);
    {
        QPainter painter(&icons);
        const QIcon icon = res::LoadAppIcon();
        painter.drawPixmap(0, 0, icon.pixmap(32, 32));
        painter.drawPixmap(32, 0, icon.pixmap(16, 16));
    }
    // The two icons differ in width, so they cannot be numbered in equal steps.
    entries.push_back({"icon 128", icons, 0});

    const int scale = 4;
    const int labelWidth = 190;
    int width = 0;
    int height = 8;
    for (const Entry& entry : entries) {
        // Room for the picture at its own size and at 4x, which makes 5 widths, plus 16 pixels
        // between them and 8 at the right. A 240-pixel picture needs 190 + 1200 + 24 = 1414.
        width = std::max(width, labelWidth + entry.image.width() * (scale + 1) + 24);
        // Must match the steps of y in the drawing loop, or the last entries fall off the sheet. A
        // 16-pixel strip takes 64 + 28 = 92.
        height += entry.image.height() * scale + 28;
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 8;
    for (const Entry& entry : entries) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(8, y, labelWidth - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.label);
        painter.drawImage(labelWidth, y, entry.image);
        const int left = labelWidth + entry.image.width() + 16;
        painter.drawImage(left, y, Enlarged(entry.image, scale));
        y += entry.image.height() * scale;
        // The test for a positive width also keeps the loop from running forever, as i * 0 would
        // never reach the image's width.
        for (int i = 0; entry.imageWidth > 0 && i * entry.imageWidth < entry.image.width(); ++i) {
            const QRect below(left + i * entry.imageWidth * scale, y, entry.imageWidth * scale, 16);
            painter.drawText(below, Qt::AlignCenter, QString::number(i));
        }
        y += 28;
    }
    // Ends the painting before the image is written out.
    painter.end();
    return sheet.save(argv[1]) ? 0 : 1;
}
