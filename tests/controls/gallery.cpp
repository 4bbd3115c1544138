// Renders every kit control (enabled, disabled, pressed) and every application picture into one
// PNG.
#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "controls/zembobitmap.h"
#include "controls/zembobutton.h"
#include "controls/zemboedit.h"
#include "controls/zemboeditstyle.h"
#include "controls/zembofloatinput.h"
#include "controls/zembogroupbtn.h"
#include "controls/zembolable.h"
#include "controls/zemboprogress.h"
#include "res/pictures.h"
#include "res/texts.h"

namespace {

constexpr int kLeft = 170; // controls start right of the class-name column

// Paints three progress bars and every picture of the resource table.
class PictureBoard : public QWidget {
public:
    // The bars lie side by side, 218 wide at steps of 232, and show positions 0, 50 and 100 of
    // 100: empty, half and full.
    explicit PictureBoard(QWidget* parent) : QWidget(parent) {
        for (int i = 0; i < 3; ++i) {
            m_bars[i].Create(this, QRect(i * 232, 0, 218, 30));
            m_bars[i].SetBackBitmap(res::GetBitmap(res::IDB_PROGRESS_BACK), QMargins(6, 6, 6, 6));
            m_bars[i].SetBarBitmap(res::GetBitmap(res::IDB_PROGRESS_FILL), QMargins(6, 6, 6, 6));
            m_bars[i].SetBarInsets(QMargins(3, 3, 3, 3));
            m_bars[i].SetRange(0, 100);
            m_bars[i].SetPos(i * 50);
        }
    }

protected:
    // Draws from the top down, with y as the upper edge of the current row and moved on by each
    // row's height plus a gap. The first row starts at 44, 14 below the bars, which are 30 high.
    void paintEvent(QPaintEvent*) override {
        QPainter dc(this);
        dc.fillRect(rect(), palette().color(QPalette::Active, QPalette::Button));
        for (const CZemboProgress& bar : m_bars)
            bar.Draw(dc);
        int y = 44;
        std::vector<CImageList> strips;
        for (int id : {res::IDB_FILE_COMMANDS, res::IDB_LOOP_BODY, res::IDB_EDIT_COMMANDS,
                       res::IDB_MODES, res::IDB_PICK_COMMANDS})
            strips.push_back(res::LoadImageList(id));
        // Each strip as drawn, then embossed as on a disabled button.
        for (const CImageList& list : strips) {
            const int w = list.GetIconSize().width(), h = list.GetIconSize().height();
            for (int i = 0; i < list.GetImageCount(); ++i) {
                list.Draw(dc, i, i * (w + 4), y);
                // The embossed copies begin at x 340, so a strip wider than that would run into
                // them.
                CZemboBitmap::DrawDisabledImage(list, i, dc, 340 + i * (w + 4), y, palette());
            }
            y += h + 6;
        }
        // Enlarged, for judging the pixel art.
        y += 6;
        for (const CImageList& list : strips) {
            const int w = list.GetIconSize().width(), h = list.GetIconSize().height();
            // Without a smooth transform hint on the painter, doubling turns each pixel into a
            // block of 2 by 2, so the pixels stay sharp.
            for (int i = 0; i < list.GetImageCount(); ++i)
                dc.drawImage(QRect(i * (2 * w + 4), y, 2 * w, 2 * h), list.GetImage(i));
            y += 2 * h + 6;
        }
        y += 6;
        int x = 0;
        res::LoadImageList(res::IDB_MARK).Draw(dc, 0, x, y);
        x += 24;
        for (int id : {res::IDB_HEADER_GRADIENT, res::IDB_PROGRESS_FILL, res::IDB_PROGRESS_BACK}) {
            const QImage bitmap = res::GetBitmap(id);
            dc.drawImage(x, y, bitmap);
            x += bitmap.width() + 12;
        }
        const CImageList lamps = res::LoadImageList(res::IDB_LAMPS);
        // The lamps start 14 apart and the cursors begin 40 further right, so there is room for
        // images 0 to 2; one at index 3 would start at 42, under the first cursor.
        for (int i = 0; i < lamps.GetImageCount(); ++i)
            lamps.Draw(dc, i, x + i * 14, y);
        x += 40;
        for (auto cursor : {res::ECursor::Pencil, res::ECursor::ThickPlus, res::ECursor::CrossHair,
                            res::ECursor::DownArrow, res::ECursor::RightArrow}) {
            DrawCursor(dc, res::GetCursor(cursor), x, y);
            x += 40;
        }
        const QIcon icon = res::LoadAppIcon();
        dc.drawPixmap(x, y, icon.pixmap(32, 32));
        dc.drawPixmap(x + 40, y, icon.pixmap(16, 16));
    }

private:
    // A two-colour cursor: black and white where its mask is set, hot spot marked in red.
    static void DrawCursor(QPainter& dc, const QCursor& cursor, int x, int y) {
        dc.fillRect(x, y, 32, 32, QColor(255, 255, 224));
        // A cursor can carry a colour pixmap or a bitmap with a mask. One of a standard shape has
        // neither and leaves just the ground and the hot spot.
        if (!cursor.pixmap().isNull()) {
            dc.drawPixmap(x, y, cursor.pixmap());
        } else if (!cursor.bitmap().isNull()) {
            // One bit per pixel makes pixelIndex return 0 or 1 for both images. Pixels with a
            // clear mask bit are left out, whatever their bit in the bitmap, so the ground shows
            // through.
            const QImage bits = cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
            const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_Mono);
            for (int py = 0; py < bits.height(); ++py)
                for (int px = 0; px < bits.width(); ++px)
                    if (mask.pixelIndex(px, py))
                        dc.fillRect(x + px, y + py, 1, 1,
                                    bits.pixelIndex(px, py) ? Qt::black : Qt::white);
        }
        dc.fillRect(x + cursor.hotSpot().x(), y + cursor.hotSpot().y(), 1, 1, Qt::red);
    }

    CZemboProgress m_bars[3];
};

// The label runs from x 10 to 160, which leaves 10 pixels before the controls at kLeft.
void AddCaption(QWidget* parent, int y, const char* className) {
    new CZemboLable(parent, QRect(10, y, kLeft - 20, 30), QString::fromLatin1(className),
                    CZemboLable::kAlignLeft);
}

} // namespace

int main(int argc, char** argv) {
    // Lets the program run without a display. Qt picks its platform plugin while QApplication is
    // constructed, so the variable must be set before that; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication removes the options it knows from argc and argv, so the file name is read only
    // after it exists.
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controls.png");

    // Declared after app, so the window and its child widgets are destroyed first, as Qt requires.
    QWidget window;
    window.resize(kLeft + 720, 670);
    window.setAutoFillBackground(true);
    // A palette made from a single colour derives its other roles from it, so the whole window
    // takes on the button shade.
    window.setPalette(window.palette().color(QPalette::Active, QPalette::Button));

    const CImageList fileIcons = res::LoadImageList(res::IDB_FILE_COMMANDS);
    const CImageList editIcons = res::LoadImageList(res::IDB_EDIT_COMMANDS);
    const CImageList modeIcons = res::LoadImageList(res::IDB_MODES);
    struct Face {
        const char* caption;
        const CImageList* icons;
        int index;
    };
    const Face faces[] = {{ui::kNew, &fileIcons, 0},
                          {ui::kOpen, &fileIcons, 1},
                          {ui::kSave, &fileIcons, 3},
                          {ui::kDownload, &editIcons, 7},
                          {ui::kPreview, &editIcons, 6}};

    AddCaption(&window, 10, "CZemboButton");
    CZemboButton* pressed = nullptr;
    for (int row = 0; row < 2; ++row) {
        int x = kLeft;
        for (const Face& face : faces) {
            auto* button = new CZemboButton(&window, QRect(x, 10 + row * 36, 90, 30),
                                            QString::fromUtf8(face.caption));
            button->SetImageList(face.icons);
            button->SetImageIndexes(face.index, face.index, face.index);
            button->setEnabled(row == 0);
            // The Save face is the only one with index 3, so exactly this enabled button is
            // picked. The press below uses the pointer without a check, so one face must keep that
            // index.
            if (row == 0 && face.index == 3)
                pressed = button;
            x += 96;
        }
        auto* textOnly = new CZemboButton(&window, QRect(x, 10 + row * 36, 70, 30), ui::kSettingOk);
        textOnly->setEnabled(row == 0);
    }

    AddCaption(&window, 90, "CZemboGroupBtn");
    for (int column = 0; column < 2; ++column) {
        auto* group = new CZemboGroupBtn(&window, QRect(kLeft + column * 270, 85, 252, 40));
        group->SetImageList(&modeIcons);
        group->AddItem(ui::kDrawMode, 1, 1, false);
        group->AddItem(ui::kEraseMode, 2, 2, false);
        group->AddItem(ui::kCopyMode, 3, 0, false);
        for (int i = 0; i < 3; ++i)
            group->SetItemToggle(i, true, false);
        group->SetItemCheck(0, true, false);
        group->setEnabled(column == 0);
    }

    AddCaption(&window, 132, "CZemboLable");
    new CZemboLable(&window, QRect(kLeft, 132, 170, 30), ui::kLoopBodyListLabel,
                    CZemboLable::kAlignLeft);
    new CZemboLable(&window, QRect(kLeft + 180, 132, 170, 30), ui::kDataListLabel,
                    CZemboLable::kAlignCenter);
    new CZemboLable(&window, QRect(kLeft + 360, 132, 170, 30), ui::kTotalPicksLabel,
                    CZemboLable::kAlignRight);

    AddCaption(&window, 168, "CZemboEdit");
    for (int column = 0; column < 2; ++column) {
        auto* edit = new CZemboEdit(&window, QRect(kLeft + column * 120, 168, 100, 28),
                                    zembo::kEditCenter | zembo::kEditReadOnly | zembo::kEditNumber);
        edit->GetEdit()->setText(QStringLiteral("1200"));
        edit->setEnabled(column == 0);
    }

    AddCaption(&window, 204, "CZemboFloatInput");
    auto* host = new QWidget(&window);
    host->setGeometry(kLeft, 204, 120, 28);
    host->setAutoFillBackground(true);
    host->setPalette(Qt::white);
    auto* input = new CZemboFloatInput(host, zembo::kEditCenter | zembo::kEditNumber);
    input->Init(nullptr, host, 0);

    AddCaption(&window, 244, "CZemboProgress");
    auto* board = new PictureBoard(&window);
    // Reaches to the window's lower edge, 244 + 426 = 670. The pictures start 44 below the board's
    // top, at 288, next to the caption at 290.
    board->setGeometry(kLeft, 244, 720, 426);
    AddCaption(&window, 290, "res pictures");

    window.show();
    QApplication::setActiveWindow(&window);
    // The rectangle is centred in the host of 120 by 28: 30 on both sides, 4 above and below.
    input->Show(QRect(30, 4, 60, 20), QStringLiteral("255"), 0);
    QPoint inside(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, inside, pressed->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the button has handled the press before the window is
    // grabbed; no release follows, which leaves it drawn as pressed.
    QApplication::sendEvent(pressed, &press);
    // save takes the image format from the file name's extension and returns false when it cannot
    // write, which becomes exit status 1.
    const bool saved = window.grab().save(output);
    pressed->releaseMouse();
    return saved ? 0 : 1;
}
