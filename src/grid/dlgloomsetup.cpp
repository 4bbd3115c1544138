/*
 * Lets the user edit a copy of a loom setup, which the caller fetches with GetSetup. Numbers and
 * the choice of threading stay in their controls until then, while colours and the ends read from
 * a WIF file go into m_setup as soon as they are chosen. UpdateThreadingItems rebuilds the
 * threading list from m_setup, so m_setup has to be up to date before it is called.
 */
#include "grid/dlgloomsetup.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <string>
#include <vector>

#include "doc/wifthreading.h"
#include "res/texts.h"

namespace {

// Far beyond any cloth; the spin boxes count in int.
constexpr int kMaxFloat = 1000000;

QString Text(const char* text) {
    return ui::Tr(text);
}

} // namespace

CDlgLoomSetup::CDlgLoomSetup(const SLoomSetup& setup, QWidget* owner)
    : QDialog(owner), m_setup(setup) {
    setWindowTitle(Text(ui::kLoomSetupCaption));
    SetUpNumbers();
    UpdateThreadingItems();
    m_btnReadWif.setText(Text(ui::kLoomReadWif));
    connect(&m_btnReadWif, &QPushButton::clicked, this, &CDlgLoomSetup::ReadWif);
    SetUpColourButtons();
    LayOutControls();
}

void CDlgLoomSetup::SetUpNumbers() {
    // Each range is set before its value, because a spin box clamps to the range it has at that
    // moment: with the default of 0 to 99, a value of 500 would become 99.
    m_shafts.setRange(SLoomSetup::kMinShafts, SLoomSetup::kMaxShafts);
    m_shafts.setValue(m_setup.shafts);
    m_selectors.setRange(0, SLoomSetup::kMaxSelectors);
    m_selectors.setValue(m_setup.selectors);
    m_maxWarpFloat.setRange(0, kMaxFloat);
    // The minimum is taken in 64 bits, before the cast to int could change the value. A limit of
    // 5000000000 shows as 1000000, and GetSetup then returns 1000000.
    m_maxWarpFloat.setValue(
        static_cast<int>(std::min<std::uint64_t>(m_setup.maxWarpFloat, kMaxFloat)));
    m_maxWeftFloat.setRange(0, kMaxFloat);
    m_maxWeftFloat.setValue(
        static_cast<int>(std::min<std::uint64_t>(m_setup.maxWeftFloat, kMaxFloat)));
}

void CDlgLoomSetup::SetUpColourButtons() {
    ShowColour(m_btnWarp, m_setup.warpColour);
    connect(&m_btnWarp, &QPushButton::clicked, this,
            [this] { ChooseColour(m_setup.warpColour, m_btnWarp); });
    ShowColour(m_btnWeft, m_setup.weftColour);
    connect(&m_btnWeft, &QPushButton::clicked, this, [this] {
        ChooseColour(m_setup.weftColour, m_btnWeft);
        // Selectors without a colour of their own show the default weft.
        for (std::size_t s = 0; s < m_btnSelectors.size(); ++s)
            ShowColour(m_btnSelectors[s], m_setup.selectorColours[s].value_or(m_setup.weftColour));
    });
    for (std::size_t s = 0; s < m_btnSelectors.size(); ++s) {
        QPushButton& button = m_btnSelectors[s];
        // The labels run on from 33, so index 0 shows 33 and index 7 would show 40.
        button.setText(QString::number(33 + static_cast<int>(s)));
        ShowColour(button, m_setup.selectorColours[s].value_or(m_setup.weftColour));
        connect(&button, &QPushButton::clicked, this, [this, s] {
            // The dialog works on a copy of the colour shown, and the copy is stored only if it
            // changed. Cancelling, or picking the same colour again, thus leaves a selector
            // without a colour of its own, and it goes on following the default weft.
            SRgb colour = m_setup.selectorColours[s].value_or(m_setup.weftColour);
            ChooseColour(colour, m_btnSelectors[s]);
            if (colour != m_setup.selectorColours[s].value_or(m_setup.weftColour))
                m_setup.selectorColours[s] = colour;
        });
    }
}

void CDlgLoomSetup::LayOutControls() {
    // Two rows of four: the dialog stays narrow.
    auto* selectorRow = new QGridLayout;
    // Index 5 lands in row 1, column 1.
    for (std::size_t s = 0; s < m_btnSelectors.size(); ++s)
        selectorRow->addWidget(&m_btnSelectors[s], static_cast<int>(s) / 4,
                               static_cast<int>(s) % 4);
    auto* threadingRow = new QHBoxLayout;
    threadingRow->addWidget(&m_threading, 1);
    threadingRow->addWidget(&m_btnReadWif);
    auto* form = new QFormLayout;
    form->addRow(Text(ui::kLoomShaftsLabel), &m_shafts);
    form->addRow(Text(ui::kLoomSelectorsLabel), &m_selectors);
    form->addRow(Text(ui::kLoomThreadingLabel), threadingRow);
    form->addRow(Text(ui::kLoomWarpColourLabel), &m_btnWarp);
    form->addRow(Text(ui::kLoomWeftColourLabel), &m_btnWeft);
    form->addRow(Text(ui::kLoomSelectorColourLabel), selectorRow);
    form->addRow(Text(ui::kLoomMaxWarpFloatLabel), &m_maxWarpFloat);
    form->addRow(Text(ui::kLoomMaxWeftFloatLabel), &m_maxWeftFloat);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Text(ui::kLoomSetupOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Text(ui::kLoomSetupCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Installing the layout on the dialog makes it the parent of the controls placed in the nested
    // layouts. The controls are members, destroyed before the QDialog base, and each leaves its
    // parent then, so none is deleted twice.
    auto* layout = new QVBoxLayout(this);
    // As large as its controls need, however wide the owner.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The WIF item is there only while a WIF threading is at hand.
void CDlgLoomSetup::UpdateThreadingItems() {
    // Clearing and refilling would otherwise signal a change of the current item at steps where
    // the list is incomplete.
    const QSignalBlocker block(m_threading);
    m_threading.clear();
    m_threading.addItem(Text(ui::kLoomThreadingStraight));
    m_threading.addItem(Text(ui::kLoomThreadingPoint));
    if (!m_setup.wifEnds.empty())
        m_threading.addItem(Text(ui::kLoomThreadingWif));
    // The position in the list is the value of EThreading, here and in GetSetup, so items must be
    // added in the order of the enumerators; the WIF item comes last because it may be absent. The
    // selection comes from m_setup and replaces whatever the user had picked in the list.
    m_threading.setCurrentIndex(static_cast<int>(m_setup.threading));
}

SLoomSetup CDlgLoomSetup::GetSetup() const {
    // The copy brings along the colours and the WIF ends, which no control holds. The ends stay in
    // the result even when another threading is selected.
    SLoomSetup setup = m_setup;
    setup.shafts = m_shafts.value();
    setup.selectors = m_selectors.value();
    setup.threading = static_cast<EThreading>(m_threading.currentIndex());
    setup.maxWarpFloat = static_cast<std::uint64_t>(m_maxWarpFloat.value());
    setup.maxWeftFloat = static_cast<std::uint64_t>(m_maxWeftFloat.value());
    return setup;
}

// Parses into a local list, so that a file that fails, or that gives no ends, leaves the present
// threading as it was. On success the WIF threading is also selected, which must happen before the
// list is rebuilt.
bool CDlgLoomSetup::TakeWifThreading(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint32_t> ends;
    CReason error;
    if (!ReadWifThreading(bytes, ends, error) || ends.empty()) {
        QMessageBox::critical(this, Text(ui::kLoomWifErrorCaption), ui::TrReason(error));
        return false;
    }
    m_setup.wifEnds = std::move(ends);
    m_setup.threading = EThreading::Wif;
    UpdateThreadingItems();
    return true;
}

void CDlgLoomSetup::ReadWif() {
    const QString path = QFileDialog::getOpenFileName(this, Text(ui::kLoomReadWif), QString(),
                                                      Text(ui::kLoomWifFilter));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, Text(ui::kLoomWifErrorCaption), file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    // The span only views bytes, which lives until the call returns. The result can be dropped,
    // since a failure has already been shown to the user.
    TakeWifThreading(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())));
}

// Changes colour and the button only when a colour was picked; a cancelled colour dialog returns
// an invalid QColor. Callers can therefore tell by comparing whether anything changed.
void CDlgLoomSetup::ChooseColour(SRgb& colour, QPushButton& button) {
    const QColor chosen = QColorDialog::getColor(QColor(colour.r, colour.g, colour.b), this);
    if (!chosen.isValid())
        return;
    colour =
        SRgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
             static_cast<std::uint8_t>(chosen.blue())};
    ShowColour(button, colour);
}

void CDlgLoomSetup::ShowColour(QPushButton& button, SRgb colour) const {
    // Outlined, so that a white swatch shows on a light button.
    QPixmap swatch(24, 12);
    swatch.fill(Qt::black);
    // Filling 22 by 10 from (1, 1) leaves one black pixel on every side of the 24 by 12 swatch.
    // The painter is a temporary, so painting has ended before the icon takes the pixmap.
    QPainter(&swatch).fillRect(1, 1, 22, 10, QColor(colour.r, colour.g, colour.b));
    button.setIcon(QIcon(swatch));
}
