#include "app/mainfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "controls/outersize.h"
#include "doc/recovery.h"
#include "res/pictures.h"
#include "res/texts.h"
#include "view/mainview.h"
#include "view/recentfiles.h"

namespace {

constexpr auto kKeyMaximized = "App_bMaxmized";
constexpr auto kKeyInitLoopCount = "nInitLoopCount";
constexpr auto kKeyInitWeiCount = "nInitWeiCount";
constexpr auto kKeyChipType = "nChipType";
constexpr auto kKeyLoomShafts = "nLoomShafts";
constexpr auto kKeyLoomSelectors = "nLoomSelectors";
constexpr auto kKeyLoomThreading = "nLoomThreading";
constexpr auto kKeyWarpColour = "nWarpColour";
constexpr auto kKeyWeftColour = "nWeftColour";
constexpr auto kKeySelectorColour = "nSelectorColour"; // + the channel in use, 1-8
constexpr auto kKeyMaxWarpFloat = "nMaxWarpFloat";
constexpr auto kKeyMaxWeftFloat = "nMaxWeftFloat";
// "zh" or "en"; set by hand or by an administrator, never written by the editor.
constexpr auto kKeyLanguage = "szLanguage";
constexpr auto kKeyRecentFiles = "RecentFiles";

QSettings OpenSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zembo.Ruel"),
                     QStringLiteral("Tessara"));
}

// A stored 32-bit DWORD replaces `value`; a missing value or one of any other form keeps it.
void ReadDword(const QSettings& settings, const char* key, std::int32_t& value) {
    const QVariant stored = settings.value(QLatin1String(key));
    bool ok = false;
    qlonglong number = 0;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        // An INI file keeps every value as text; in the registry only a REG_DWORD (read as Int)
        // counts.
#ifndef Q_OS_WIN
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
#endif
        number = stored.toLongLong(&ok);
        break;
    default:
        break;
    }
    if (ok && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::uint32_t>::max())
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

constexpr int kExposeTimeoutMs = 2000;

// Ends `loop` when `window` is exposed.
class CExposeWatch : public QObject {
public:
    CExposeWatch(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window.installEventFilter(this);
    }
    ~CExposeWatch() override { m_window.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_window.isExposed())
            m_loop.quit();
        return false;
    }

private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

// A dialog has no minimise box. A window manager that draws one anyway and minimises with it
// (openbox offers it whatever the window asks, and hides the owner with its dialog) gets the
// dialog back at once, and with it the owner.
void KeepDialogShown(QWidget& window) {
    if (!window.isWindow() || window.windowType() != Qt::Dialog ||
        !(window.windowState() & Qt::WindowMinimized))
        return;
    QTimer::singleShot(0, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    });
}

} // namespace

CMainFrame::CMainFrame() {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(ui::Tr(ui::kProductTitle));
    setWindowIcon(res::LoadAppIcon());
    setMinimumSize(kMinWidth, kMinHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        resize(std::max(kMinWidth, available.width() * 3 / 4),
               std::max(kMinHeight, available.height() * 3 / 4));
    }

    const SSettings settings = LoadSettings();
    m_bMaximized = settings.bMaximized;
    // The settings dialog never stores more picks than a loop body holds, but the stored value
    // may have been edited by hand.
    const std::int32_t weiCount =
        std::clamp<std::int32_t>(settings.nInitWeiCount, 0, CLoopBody::kMaxPickCount);
    m_view = new CMainView(m_session, this, settings.nInitLoopCount, weiCount);
    // A chip type that is not in the table leaves the default.
    if (GetChipInfo(settings.nChipType))
        m_view->m_nChipType = settings.nChipType;
    m_view->m_loomSetup = settings.loom;
    m_view->SetRecentFiles(settings.recentFiles);
    m_view->setGeometry(rect());
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // Before the session it works on.
    delete m_view;
}

namespace {

std::int32_t ColourValue(SRgb colour) {
    return colour.r << 16 | colour.g << 8 | colour.b;
}

// A colour stored as 0xRRGGBB; none for anything else.
std::optional<SRgb> StoredColour(const QSettings& settings, const QString& key) {
    std::int32_t value = -1;
    ReadDword(settings, key.toLatin1().constData(), value);
    if (value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return SRgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
}

// A stored number inside first..last replaces `value`.
void ReadDwordIn(const QSettings& settings, const char* key, std::int32_t first, std::int32_t last,
                 auto& value) {
    std::int32_t stored = first - 1;
    ReadDword(settings, key, stored);
    if (stored >= first && stored <= last)
        value = static_cast<std::remove_reference_t<decltype(value)>>(stored);
}

QString SelectorColourKey(std::size_t selector) {
    return QLatin1String(kKeySelectorColour) + QString::number(selector + 1);
}

SLoomSetup LoadLoomSetup(const QSettings& stored) {
    SLoomSetup loom;
    ReadDwordIn(stored, kKeyLoomShafts, SLoomSetup::kMinShafts, SLoomSetup::kMaxShafts,
                loom.shafts);
    ReadDwordIn(stored, kKeyLoomSelectors, 0, SLoomSetup::kMaxSelectors, loom.selectors);
    ReadDwordIn(stored, kKeyLoomThreading, 0, static_cast<std::int32_t>(EThreading::Wif),
                loom.threading);
    loom.warpColour = StoredColour(stored, QLatin1String(kKeyWarpColour)).value_or(loom.warpColour);
    loom.weftColour = StoredColour(stored, QLatin1String(kKeyWeftColour)).value_or(loom.weftColour);
    for (std::size_t s = 0; s < loom.selectorColours.size(); ++s)
        loom.selectorColours[s] = StoredColour(stored, SelectorColourKey(s));
    ReadDwordIn(stored, kKeyMaxWarpFloat, 0, std::numeric_limits<std::int32_t>::max(),
                loom.maxWarpFloat);
    ReadDwordIn(stored, kKeyMaxWeftFloat, 0, std::numeric_limits<std::int32_t>::max(),
                loom.maxWeftFloat);
    return loom;
}

void SaveLoomSetup(QSettings& stored, const SLoomSetup& loom) {
    stored.setValue(QLatin1String(kKeyLoomShafts), loom.shafts);
    stored.setValue(QLatin1String(kKeyLoomSelectors), loom.selectors);
    stored.setValue(QLatin1String(kKeyLoomThreading), static_cast<std::int32_t>(loom.threading));
    stored.setValue(QLatin1String(kKeyWarpColour), ColourValue(loom.warpColour));
    stored.setValue(QLatin1String(kKeyWeftColour), ColourValue(loom.weftColour));
    for (std::size_t s = 0; s < loom.selectorColours.size(); ++s) {
        // A selector without a colour of its own weaves the default weft.
        if (loom.selectorColours[s])
            stored.setValue(SelectorColourKey(s), ColourValue(*loom.selectorColours[s]));
        else
            stored.remove(SelectorColourKey(s));
    }
    stored.setValue(QLatin1String(kKeyMaxWarpFloat),
                    static_cast<std::int32_t>(std::min<std::uint64_t>(
                        loom.maxWarpFloat, std::numeric_limits<std::int32_t>::max())));
    stored.setValue(QLatin1String(kKeyMaxWeftFloat),
                    static_cast<std::int32_t>(std::min<std::uint64_t>(
                        loom.maxWeftFloat, std::numeric_limits<std::int32_t>::max())));
}

} // namespace

CMainFrame::SSettings CMainFrame::LoadSettings() {
    SSettings settings;
    const QSettings stored = OpenSettings();
    if (stored.status() != QSettings::NoError)
        return settings;
    ReadDword(stored, kKeyMaximized, settings.bMaximized);
    ReadDword(stored, kKeyInitLoopCount, settings.nInitLoopCount);
    ReadDword(stored, kKeyInitWeiCount, settings.nInitWeiCount);
    ReadDword(stored, kKeyChipType, settings.nChipType);
    settings.loom = LoadLoomSetup(stored);
    // A list of names, cut to its length; anything else is no list.
    for (const QString& path : stored.value(QLatin1String(kKeyRecentFiles)).toStringList())
        if (!path.isEmpty() && settings.recentFiles.size() < kMaxRecentFiles)
            settings.recentFiles.append(path);
    return settings;
}

std::optional<ELanguage> CMainFrame::StoredLanguage() {
    const QSettings stored = OpenSettings();
    const QVariant value = stored.value(QLatin1String(kKeyLanguage));
    if (stored.status() != QSettings::NoError || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return ParseLanguage(value.toString().toStdString());
}

void CMainFrame::SaveSettings() const {
    QSettings stored = OpenSettings();
    stored.setValue(QLatin1String(kKeyMaximized), m_bMaximized);
    stored.setValue(QLatin1String(kKeyInitLoopCount), m_view->m_nInitLoopCount);
    stored.setValue(QLatin1String(kKeyInitWeiCount), m_view->m_nInitWeiCount);
    stored.setValue(QLatin1String(kKeyChipType), m_view->m_nChipType);
    SaveLoomSetup(stored, m_view->m_loomSetup);
    stored.setValue(QLatin1String(kKeyRecentFiles), m_view->GetRecentFiles());
    // A settings store that cannot be written loses this run's settings without a message.
    stored.sync();
}

void CMainFrame::ShowAsStored() {
    if (m_bMaximized == 1)
        showMaximized();
    else
        show();
}

void CMainFrame::Start(const std::filesystem::path& commandLinePath) {
    ShowAsStored();
    // This editor's copy first, so that the search below passes it by.
    const std::filesystem::path recovery = RecoveryFolder();
    m_view->KeepRecoveryCopies(recovery);
    std::vector<CRecoveryCopy> left = FindLeftCopies(recovery);
    if (commandLinePath.empty() && left.empty())
        return;
    // A question or a message about the file is centred over the frame, so the window system
    // places the frame first: it is placed when it is exposed.
    WaitUntilExposed();
    // One document at a time: changes restored are not replaced by the file.
    if (!m_view->OfferRecovery(std::move(left)) && !commandLinePath.empty())
        m_view->OpenDocument(commandLinePath);
}

void CMainFrame::WaitUntilExposed() {
    QWindow* window = windowHandle();
    if (!window || window->isExposed())
        return;
    QEventLoop loop;
    CExposeWatch watch(*window, loop);
    // A window system that never exposes the window does not keep the file from opening.
    QTimer::singleShot(kExposeTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The frame's final position may come with the events right behind the exposure.
    QCoreApplication::processEvents();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType())
        KeepDialogShown(*static_cast<QWidget*>(watched));
    // Only keys meant for this window: a modal dialog's keys stay with the dialog.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return m_view->PreTranslateMessage(watched, event);
    return QWidget::eventFilter(watched, event);
}

// Until the window has its frame, the client alone is held to the minimum; a maximised frame may
// lose its borders.
void CMainFrame::ApplyMinimumSize() {
    const QSize minimum = QSize(kMinWidth, kMinHeight) - (frameGeometry().size() - size());
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyMinimumSize();
    WhenFrameKnown(*this, [this] { ApplyMinimumSize(); });
}

// Every size change but a minimise says whether the frame is maximised, also the first one.
void CMainFrame::NoteMaximized() {
    if (!(windowState() & Qt::WindowMinimized))
        m_bMaximized = (windowState() & Qt::WindowMaximized) ? 1 : 0;
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange)
        NoteMaximized();
    QWidget::changeEvent(event);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyMinimumSize();
    NoteMaximized();
    m_view->setGeometry(rect());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_view->QueryCloseDocument()) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}
