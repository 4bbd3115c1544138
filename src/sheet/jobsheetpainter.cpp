/*
 * Lays a job sheet out on a paged device in tenths of a millimetre and can return the same pages
 * as PDF bytes. The constructor measures the printable area and scales the painter, so the page
 * layout has to be set before that. Paint then works downwards: header, pictures and table each
 * take the y where they start and return the y beneath what they drew, and the table goes on over
 * further pages. The font is painter state they share, so a step that switches to bold switches
 * back.
 */
#include "sheet/jobsheetpainter.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "res/texts.h"

namespace {

// Sheet units are tenths of a millimetre.
constexpr double kUnitsPerInch = 254.0;
constexpr int kTextSize = 38;
constexpr int kLine = 56;
// Paint divides the height left by this to get the rows of a page, and Table moves down by it, so
// both must use the same value.
constexpr int kRow = 50;
constexpr int kPictureHeight = 720;
constexpr int kGap = 40;

QString Text(const char* text) {
    return ui::Tr(text);
}

QString Number(std::uint64_t n) {
    return QString::number(n);
}

QString ThreadingName(EThreading threading) {
    switch (threading) {
    case EThreading::Straight:
        return Text(ui::kSheetThreadingStraight);
    case EThreading::Point:
        return Text(ui::kSheetThreadingPoint);
    // Shares the return after the switch, which also covers a value that has no case here.
    case EThreading::Wif:
        break;
    }
    return Text(ui::kSheetThreadingWif);
}

class CSheetPainter {
public:
    CSheetPainter(const SJobSheet& sheet, QPagedPaintDevice& device)
        : m_sheet(sheet), m_device(device), m_painter(&device) {
        // The page less its margins: A4 with 15 mm on each side leaves 180 by 267 mm, so about
        // 1800 by 2670 units.
        const QSizeF page = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
        m_width = static_cast<int>(page.width() * 10);
        m_height = static_cast<int>(page.height() * 10);
        // From here on coordinates and font pixel sizes are in sheet units whatever the device's
        // resolution; at 508 dpi one unit is 2 device pixels.
        m_painter.scale(device.logicalDpiX() / kUnitsPerInch, device.logicalDpiY() / kUnitsPerInch);
        SetFont(kTextSize, false);
    }

    void Paint() {
        int y = Header();
        y = Pictures(y + kGap);
        // The maximum keeps the count from going negative when header and pictures leave too
        // little height.
        const int rowsFirst = std::max(0, (m_height - kLine - y - 2 * kRow) / kRow);
        const int rowsLater = (m_height - kLine - 2 * kRow) / kRow;
        const int rows = static_cast<int>(m_sheet.loopBodies.size());
        // One page, plus the rows left over divided by rowsLater and rounded up: with 24 rows on
        // the first page and 50 on later ones, 80 rows leave 56, so 1 + (56 + 49) / 50 = 3 pages.
        // No rows at all still give one page. rowsLater has to be at least 1 here.
        const int pages = 1 + (std::max(0, rows - rowsFirst) + rowsLater - 1) / rowsLater;
        int row = 0;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                m_device.newPage();
                y = 0;
            }
            const int count = std::min(rows - row, page == 1 ? rowsFirst : rowsLater);
            // With no loop bodies 0 + 0 == 0 marks the first page as the last, so the total is
            // still drawn.
            y = Table(y + kGap, row, count, row + count == rows);
            row += count;
            Footer(Text(ui::kSheetPage).arg(page).arg(pages));
        }
    }

private:
    void SetFont(int size, bool bold) {
        QFont font;
        font.setPixelSize(size);
        font.setBold(bold);
        m_painter.setFont(font);
    }

    void Line(int y, const QString& label, const QString& value) {
        m_painter.drawText(QRect(0, y, 360, kLine), Qt::AlignLeft | Qt::AlignVCenter, label);
        m_painter.drawText(QRect(360, y, m_width - 360, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                           value);
    }

    // The title, what identifies the program, the loom and the fields to fill in by hand.
    int Header() {
        SetFont(72, true);
        m_painter.drawText(QRect(0, 0, m_width, 100), Qt::AlignLeft | Qt::AlignVCenter,
                           Text(ui::kSheetTitle));
        SetFont(kTextSize, false);
        m_painter.drawText(QRect(0, 0, m_width, 100), Qt::AlignRight | Qt::AlignVCenter,
                           Text(ui::kSheetDate) + QString::fromStdString(m_sheet.date));
        int y = 120;
        Line(y, Text(ui::kSheetFile), QString::fromStdString(m_sheet.fileName));
        Line(y += kLine, Text(ui::kSheetIdentity), QString::fromStdString(m_sheet.identity));
        Line(y += kLine, Text(ui::kSheetTotal), Number(m_sheet.totalPicks));
        Line(y += kLine, Text(ui::kSheetSmallestChip),
             (m_sheet.smallestChip.empty() ? Text(ui::kSheetNoChip)
                                           : QString::fromStdString(m_sheet.smallestChip)) +
                 QStringLiteral("    ") +
                 Text(ui::kSheetImageLength).arg(Number(m_sheet.imageLength)));
        // Without a setup y stays put, and what follows moves up by one line.
        if (const auto& setup = m_sheet.setup)
            Line(y += kLine, Text(ui::kSheetLoomSetup),
                 Text(ui::kSheetLoomSetupLine)
                     .arg(setup->shafts)
                     .arg(setup->selectors)
                     .arg(ThreadingName(setup->threading)));
        y += kLine + kGap;
        // For a width of 1800 the writing lines run from 240 to 860 and from 1180 to 1800, the
        // second ending at the right edge.
        const int half = m_width / 2;
        for (const auto& [x, label] :
             {std::pair{0, ui::kSheetLoomNumber}, std::pair{half + kGap, ui::kSheetDownloadedBy}}) {
            m_painter.drawText(QRect(x, y, 240, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                               Text(label));
            m_painter.drawLine(x + 240, y + kLine - 6, x + half - kGap, y + kLine - 6);
        }
        return y + kLine;
    }

    // The program and the cloth side by side, each scaled into its box with square cells.
    int Pictures(int y) {
        const int width = (m_width - kGap) / 2;
        const std::pair<const std::vector<std::uint8_t>*, const char*> pictures[] = {
            {&m_sheet.programPicture, ui::kSheetProgramPicture},
            {&m_sheet.clothPicture, ui::kSheetClothPicture}};
        int x = 0;
        for (const auto& [png, caption] : pictures) {
            // Bytes that can't be decoded, an empty vector included, give a null image: the
            // caption then gets 0 and the box stays empty.
            const QImage image = QImage::fromData(png->data(), static_cast<int>(png->size()));
            m_painter.drawText(QRect(x, y, width, kLine), Qt::AlignLeft | Qt::AlignVCenter,
                               Text(caption).arg(image.isNull() ? 0 : image.height()));
            const QRect box(x, y + kLine, width, kPictureHeight);
            m_painter.drawRect(box);
            if (!image.isNull()) {
                // Keeps at least 10 units free inside the frame: in a box of 880 by 720 a picture
                // of 40 by 100 pixels becomes 280 by 700.
                const QSize size =
                    image.size().scaled(box.size() - QSize(20, 20), Qt::KeepAspectRatio);
                m_painter.drawImage(QRect(QPoint(x + 10, y + kLine + 10), size), image);
            }
            x += width + kGap;
        }
        return y + kLine + kPictureHeight;
    }

    // Rows [first, first + count) of the loop-body table, with its heading; the last part ends
    // with the total.
    int Table(int y, int first, int count, bool last) {
        const int columns = 4;
        const int column = m_width / columns;
        const auto row = [&](int top, const QString(&cells)[columns]) {
            for (int c = 0; c < columns; ++c)
                m_painter.drawText(QRect(c * column + 10, top, column - 20, kRow),
                                   (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                                   cells[c]);
        };
        SetFont(kTextSize, true);
        row(y, {Text(ui::kSheetColumnLoopBody), Text(ui::kSheetColumnPicks),
                Text(ui::kSheetColumnLoopCount), Text(ui::kSheetColumnWoven)});
        SetFont(kTextSize, false);
        m_painter.drawLine(0, y + kRow, m_width, y + kRow);
        y += kRow;
        for (int r = first; r < first + count; ++r, y += kRow) {
            // The index isn't checked here: Paint keeps first + count within the loop bodies.
            const SJobSheetRow& body = m_sheet.loopBodies[static_cast<std::size_t>(r)];
            row(y, {Number(r + 1), Number(body.picks), Number(body.loopCount),
                    Number(body.wovenPicks)});
        }
        if (last) {
            m_painter.drawLine(0, y, m_width, y);
            SetFont(kTextSize, true);
            row(y, {Text(ui::kSheetTotal), QString(), QString(), Number(m_sheet.totalPicks)});
            SetFont(kTextSize, false);
            y += kRow;
        }
        return y;
    }

    void Footer(const QString& text) {
        m_painter.drawText(QRect(0, m_height - kLine, m_width, kLine),
                           Qt::AlignRight | Qt::AlignVCenter, text);
    }

    const SJobSheet& m_sheet;
    QPagedPaintDevice& m_device;
    // Starts painting when constructed and ends when the CSheetPainter is destroyed, so the
    // document is complete only after that.
    QPainter m_painter;
    int m_width = 0;
    int m_height = 0;
};

} // namespace

void SetJobSheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

void PaintJobSheet(const SJobSheet& sheet, QPagedPaintDevice& device) {
    CSheetPainter(sheet, device).Paint();
}

std::vector<std::uint8_t> JobSheetPdf(const SJobSheet& sheet) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter has ended and the writer is gone before the bytes are copied below; the
        // buffer, declared outside the scope, outlives the writer that points to it.
        QPdfWriter writer(&buffer);
        writer.setTitle(Text(ui::kSheetTitle));
        writer.setCreator(QStringLiteral("Tessara"));
        SetJobSheetPage(writer);
        PaintJobSheet(sheet, writer);
    }
    const QByteArray& pdf = buffer.data();
    return std::vector<std::uint8_t>(pdf.begin(), pdf.end());
}
