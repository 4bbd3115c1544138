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

#include "controls/outersize.h"
#include "res/pictures.h"
#include "res/texts.h"
#include "view/mainview.h"
#include "view/recentfiles.h"

namespace {

constexpr auto kKeyMaximized = "App_bMaxmized";
constexpr auto kKeyInitLoopCount = "nInitLoopCount";
constexpr auto kKeyInitWeiCount = "nInitWeiCount";
constexpr auto kKeyChipType = "nChipType";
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
    setWindowTitle(texts::Tr(texts::kProductTitle));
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
    m_view->SetRecentFiles(settings.recentFiles);
    m_view->setGeometry(rect());
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // Before the session it works on.
    delete m_view;
}

CMainFrame::SSettings CMainFrame::LoadSettings() {
    SSettings settings;
    const QSettings stored = OpenSettings();
    if (stored.status() != QSettings::NoError)
        return settings;
    ReadDword(stored, kKeyMaximized, settings.bMaximized);
    ReadDword(stored, kKeyInitLoopCount, settings.nInitLoopCount);
    ReadDword(stored, kKeyInitWeiCount, settings.nInitWeiCount);
    ReadDword(stored, kKeyChipType, settings.nChipType);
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
    if (commandLinePath.empty())
        return;
    // A message about the file is centred over the frame, so the window system places the frame
    // first: it is placed when it is exposed.
    WaitUntilExposed();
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
