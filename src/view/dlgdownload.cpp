#include "view/dlgdownload.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "controls/zembobitmap.h"
#include "controls/zemboeditstyle.h"
#include "doc/programidentity.h"
#include "doc/safefile.h"
#include "doc/weavedoc.h"
#include "download/bridgefactory.h"
#include "download/chipreader.h"
#include "download/chiptypes.h"
#include "download/downloadlog.h"
#include "res/pictures.h"
#include "res/texts.h"

namespace {

constexpr std::uint32_t kDevice = 0;
constexpr QSize kOuterSize(420, 220);
constexpr int kChipListHeight = 200;

// The open download dialog. The bridge's callback has no context, so its events find the
// dialog here; it is read on the GUI thread only.
QPointer<CDlgDownload> g_openDialog;

QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

CDlgDownload::CDlgDownload(IEepromBridge& bridge, const std::string& refusal,
                           std::vector<std::uint8_t> image, QWidget* owner)
    : CFixedSizeDialog(owner, kOuterSize), m_bridge(bridge), m_image(std::move(image)),
      m_btnStart(this), m_btnCancel(this), m_lblDevice(this), m_lblChip(this), m_cboChip(this),
      m_lblLength(this), m_editLength(this), m_lblStatus(this), m_btnChip(this), m_chipMenu(this),
      m_lblLoom(this), m_editLoom(this), m_engine(bridge, *this) {
    setWindowTitle(ui::Tr(ui::kDownloadCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QApplication::font());

    CreateProgressBar();
    CreateControls();
    OpenDevice();
    WatchDeviceEvents();
    if (!m_image.empty())
        m_editLength.setText(QString::number(m_image.size()));
    CreateChipCommands();

    LayoutControls();
    UpdateControls();
    ShowStartStatus(refusal);
}

void CDlgDownload::CreateProgressBar() {
    m_imlLamps = res::LoadImageList(res::IDB_LAMPS);
    m_progress.Create(this, QRect());
    m_progress.SetBackBitmap(res::GetBitmap(res::IDB_PROGRESS_BACK), QMargins(6, 6, 6, 6));
    m_progress.SetBarBitmap(res::GetBitmap(res::IDB_PROGRESS_FILL), QMargins(6, 6, 6, 6));
    m_progress.SetBarInsets(QMargins(3, 3, 3, 3));
}

void CDlgDownload::CreateControls() {
    m_btnStart.setText(ui::Tr(ui::kDownloadStart));
    m_btnCancel.setText(ui::Tr(ui::kDownloadCancel));
    // Enter is the OK command wherever the focus is (keyPressEvent): a focused button must not
    // take it, or Enter on the focused "中止" would end a running download.
    for (QPushButton* button : {&m_btnStart, &m_btnCancel})
        button->setAutoDefault(false);
    m_lblDevice.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblChip.setText(ui::Tr(ui::kDownloadChipLabel));
    m_lblChip.setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (const SChipInfo& chip : GetChipTable())
        m_cboChip.addItem(
            QString::fromLatin1(chip.name.data(), static_cast<qsizetype>(chip.name.size())));
    // The list drops below the box, as a drop-down list does, not over it as the style's pop-up.
    m_cboChip.setStyle(&m_dropDownStyle);
    m_cboChip.setCurrentIndex(kDefaultChipType);
    m_nChipSelection = m_cboChip.currentIndex();
    m_lblLength.setText(ui::Tr(ui::kDownloadLengthLabel));
    m_lblLength.setAlignment(Qt::AlignRight | Qt::AlignTop);
    zembo::ApplyEditStyle(m_editLength, zembo::kEditReadOnly);
    // The field keeps its sunken edge.
    m_editLength.setFrame(true);
    m_lblStatus.setAlignment(Qt::AlignRight | Qt::AlignTop);

    connect(&m_btnStart, &QPushButton::clicked, this, &CDlgDownload::OnOK);
    connect(&m_btnCancel, &QPushButton::clicked, this, &CDlgDownload::reject);
    connect(&m_cboChip, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_nChipSelection = index; });
}

// The bridge's events come on its own thread; they reach the dialog that is open then, if any.
void CDlgDownload::WatchDeviceEvents() {
    g_openDialog = this;
    m_bridge.SetDeviceNotify(kDevice, [](std::uint32_t event) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [event] {
                if (g_openDialog)
                    g_openDialog->OnDeviceEvent(event);
            },
            Qt::QueuedConnection);
    });
}

void CDlgDownload::ShowStartStatus(const std::string& refusal) {
    if (!refusal.empty()) {
        // Why there is no bridge, in place of the prompt to start: the start stays disabled.
        const QString reason = QString::fromStdString(refusal);
        m_lblStatus.setToolTip(reason);
        m_lblStatus.setText(
            m_lblStatus.fontMetrics().elidedText(reason, Qt::ElideLeft, m_lblStatus.width()));
    } else if (!m_image.empty()) {
        m_lblStatus.setText(QString::fromStdString(DownloadProgressText(0, EDownloadPhase::Write)));
    }
}

CDlgDownload::~CDlgDownload() {
    m_bStopRead = true;
    if (m_reader.joinable())
        m_reader.join();
    // The worker reports to this object: let it end before anything goes.
    m_engine.RequestAbort();
    m_engine.Wait();
    if (m_bConnected)
        m_bridge.CloseDevice(kDevice);
}

void CDlgDownload::OpenDevice() {
    m_bConnected = m_bridge.OpenDevice(kDevice) != kNoDevice;
    // "设备没有连接" tells that, the tooltip why (e.g. which library was not found).
    m_lblDevice.setToolTip(m_bConnected ? QString() : ui::TrReason(m_bridge.LastError()));
}

// The outer size is 420 x 220: once the window has its frame, the client gives way to it and the
// dialog stays centred where it was placed over its owner.
void CDlgDownload::LayoutControls() {
    const int w = width();
    const int h = height();
    m_btnStart.setGeometry(Edges(w - 184, h - 40, w - 104, h - 16));
    m_btnCancel.setGeometry(Edges(w - 96, h - 40, w - 16, h - 16));
    m_lblDevice.setGeometry(Edges(40, h - 34, 120, h - 18));
    m_progress.SetRect(Edges(40, 80, w - 40, 112), true);
    m_lblChip.setGeometry(Edges(20, 24, 116, 40));
    m_cboChip.setGeometry(120, 20, 80, m_cboChip.sizeHint().height());
    // Box and dropped list together are 200 pixels high; the list shows whole rows only.
    const int row = std::max(1, m_cboChip.view()->sizeHintForRow(0));
    m_cboChip.setMaxVisibleItems(std::max(1, (kChipListHeight - m_cboChip.height() - 2) / row));
    m_lblLength.setGeometry(Edges(20, 52, 116, 68));
    m_editLength.setGeometry(Edges(120, 48, 200, 68));
    m_lblStatus.setGeometry(Edges(w - 200, 24, w - 40, 40));
    LayoutChipCommands();
}

void CDlgDownload::resizeEvent(QResizeEvent* event) {
    CFixedSizeDialog::resizeEvent(event);
    LayoutControls();
}

void CDlgDownload::UpdateControls() {
    m_btnCancel.setText(ui::Tr(m_bDownloading ? ui::kDownloadAbort : ui::kDownloadCancel));
    // Without a program there is nothing to write: a run would only claim success.
    m_btnStart.setEnabled(!m_bDownloading && m_bConnected && !m_image.empty());
    m_cboChip.setEnabled(!m_bDownloading);
    m_lblDevice.setText(ui::Tr(m_bConnected ? ui::kDownloadConnected : ui::kDownloadNotConnected));
    UpdateChipCommands();
}

void CDlgDownload::OnOK() {
    if (m_bDownloading)
        return;
    StartDownload();
    UpdateControls();
}

// As a dialog does with its default button, Enter is ignored while "下载" is disabled: without a
// bridge it would start a write that can only fail.
void CDlgDownload::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_btnStart.isEnabled())
            OnOK();
        return;
    }
    CFixedSizeDialog::keyPressEvent(event);
}

// While a download runs the window's close item is disabled: the request changes nothing.
void CDlgDownload::closeEvent(QCloseEvent* event) {
    if (m_bDownloading) {
        event->ignore();
        return;
    }
    CFixedSizeDialog::closeEvent(event);
}

void CDlgDownload::SetChipType(int type) {
    if (GetChipInfo(type))
        m_cboChip.setCurrentIndex(type);
}

void CDlgDownload::StartDownload() {
    if (!m_bDownloading) {
        m_progress.SetRange(0, 100);
        m_progress.SetPos(0);
        m_operation = kLogDownload;
        m_bDownloading = m_engine.StartDownload(m_image);
        // No worker thread could be had: nothing was written, and the user is told so.
        if (!m_bDownloading)
            m_lblStatus.setText(
                QString::fromStdString(DownloadResultText(EDownloadResult::WriteFailed)));
    }
    UpdateControls();
}

void CDlgDownload::RequestAbort() {
    if (m_bDownloading) {
        m_engine.RequestAbort();
        m_bStopRead = true;
    }
    UpdateControls();
}

void CDlgDownload::reject() {
    if (m_bDownloading) {
        RequestAbort();
        return;
    }
    m_bridge.CloseDevice(kDevice);
    m_bConnected = false;
    QDialog::reject();
}

void CDlgDownload::OnDeviceEvent(std::uint32_t event) {
    if (event == kBridgeAttached) {
        OpenDevice();
    } else if (event == kBridgeRemoved) {
        m_bridge.CloseDevice(kDevice);
        m_bConnected = false;
        m_lblDevice.setToolTip(QString());
    } else {
        return;
    }
    UpdateControls();
    update();
}

void CDlgDownload::SetProgressPos(int pos) {
    QMetaObject::invokeMethod(
        this, [this, pos] { m_progress.SetPos(pos); }, Qt::QueuedConnection);
}

void CDlgDownload::ShowStatus(const std::string& text) {
    QMetaObject::invokeMethod(
        this, [this, text] { m_lblStatus.setText(QString::fromStdString(text)); },
        Qt::QueuedConnection);
}

void CDlgDownload::DownloadFinished(EDownloadResult result) {
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            m_bDownloading = false;
            const EDownloadMode mode =
                m_operation == kLogVerify ? EDownloadMode::VerifyOnly : EDownloadMode::Full;
            AppendLogRecord(m_operation, result == EDownloadResult::Ok,
                            DownloadOutcome(result, mode),
                            FormatIdentity(ProgramIdentity(m_image)));
            UpdateControls();
        },
        Qt::QueuedConnection);
}

void CDlgDownload::paintEvent(QPaintEvent*) {
    QImage buffer = CZemboBitmap::MakePaintBuffer(*this, size());
    {
        QPainter painter(&buffer);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        CZemboBitmap::DrawEtchedLine(painter, height() - 50, width(), palette());
        m_imlLamps.Draw(painter, m_bConnected ? 0 : 1, 24, height() - 32);
        m_progress.Draw(painter);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CDlgDownload::CreateChipCommands() {
    m_btnChip.setText(ui::Tr(ui::kDownloadChipButton));
    m_btnChip.setAutoDefault(false);
    m_actRead = m_chipMenu.addAction(ui::Tr(ui::kDownloadReadChip));
    m_actVerify = m_chipMenu.addAction(ui::Tr(ui::kDownloadVerifyChip));
    m_btnChip.setMenu(&m_chipMenu);
    connect(m_actRead, &QAction::triggered, this, &CDlgDownload::StartRead);
    connect(m_actVerify, &QAction::triggered, this, &CDlgDownload::StartVerify);
    m_lblLoom.setText(ui::Tr(ui::kDownloadLoomLabel));
    m_lblLoom.setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_editLoom.setMaxLength(32);
    if (!m_image.empty())
        m_editLength.setToolTip(
            ui::Tr(ui::kDownloadIdentityTip)
                .arg(QString::fromStdString(FormatIdentity(ProgramIdentity(m_image)))));
}

// In the button row left of "下载", and at the free end of the length row: nothing else moves.
void CDlgDownload::LayoutChipCommands() {
    const int w = width();
    const int h = height();
    m_btnChip.setGeometry(Edges(w - 272, h - 40, w - 192, h - 16));
    m_lblLoom.setGeometry(Edges(w - 200, 52, w - 124, 68));
    m_editLoom.setGeometry(Edges(w - 120, 48, w - 40, 68));
}

void CDlgDownload::UpdateChipCommands() {
    m_btnChip.setEnabled(!m_bDownloading && m_bConnected);
    m_actVerify->setEnabled(!m_image.empty());
    m_editLoom.setEnabled(!m_bDownloading);
}

void CDlgDownload::StartVerify() {
    if (m_bDownloading || !m_bConnected || m_image.empty())
        return;
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_operation = kLogVerify;
    m_bDownloading = m_engine.StartDownload(m_image, EDownloadMode::VerifyOnly);
    if (!m_bDownloading)
        m_lblStatus.setText(
            QString::fromStdString(DownloadResultText(EDownloadResult::ReadFailed)));
    UpdateControls();
}

// The status line says the read runs; the bar follows it once the image's header gives its
// length, which for a large chip is most of the read.
void CDlgDownload::StartRead() {
    if (m_bDownloading || !m_bConnected)
        return;
    if (m_reader.joinable())
        m_reader.join();
    m_bStopRead = false;
    m_bDownloading = true;
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_lblStatus.setText(ui::Tr(ui::kDownloadReading));
    m_reader = std::thread([this, chipType = m_cboChip.currentIndex()] {
        std::vector<std::uint8_t> image;
        CReason error;
        ReadImageFromChip(
            m_bridge, chipType, image, error, [this] { return m_bStopRead.load(); },
            [this](std::uint64_t read, std::uint64_t length) {
                SetProgressPos(static_cast<int>(read * 100 / length));
            });
        QMetaObject::invokeMethod(
            this,
            [this, image = std::move(image), error = std::move(error)]() mutable {
                ReadFinished(std::move(image), std::move(error));
            },
            Qt::QueuedConnection);
    });
    UpdateControls();
}

void CDlgDownload::ReadFinished(std::vector<std::uint8_t> image, CReason error) {
    m_reader.join();
    m_bDownloading = false;
    CWeaveDoc doc;
    EImageError why = EImageError::None;
    if (error.IsEmpty() && !doc.ReadImage(image, &why))
        error = ReasonAbout(texts::kCliChipProgramDamaged, DescribeImageError(why));
    if (!error.IsEmpty()) {
        m_progress.SetPos(0);
        AppendLogRecord(kLogRead, false, error, {});
        const QString text = ui::TrReason(error);
        m_lblStatus.setToolTip(text);
        m_lblStatus.setText(
            m_lblStatus.fontMetrics().elidedText(text, Qt::ElideLeft, m_lblStatus.width()));
        UpdateControls();
        return;
    }
    const SChipInfo* chip = GetChipInfo(m_cboChip.currentIndex());
    AppendLogRecord(kLogRead, true,
                    CReason(texts::kCliBytesReadFromChip,
                            {std::to_string(image.size()), chip ? chip->name : ""}),
                    FormatIdentity(ProgramIdentity(doc)));
    m_readImage = std::move(image);
    m_bridge.CloseDevice(kDevice);
    m_bConnected = false;
    QDialog::accept();
}

void CDlgDownload::AppendLogRecord(std::string_view operation, bool ok, const CReason& result,
                                   const std::string& identity) {
    SDownloadRecord record;
    record.time = CurrentUtcTime();
    record.operation = operation;
    record.ok = ok;
    SetRecordResult(record, result);
    record.identity = identity;
    if (!m_programPath.empty() && operation != kLogRead)
        record.file = LogPathText(m_programPath);
    if (const SChipInfo* chip = GetChipInfo(m_cboChip.currentIndex()))
        record.chip = chip->name;
    record.bridge = BridgeSelectionText();
    record.device = m_bridge.DeviceName();
    record.loom = GetLoomLabel().toStdString();
    if (const std::error_code ec = AppendDownloadRecord(record))
        m_lblStatus.setToolTip(
            ui::Tr(ui::kDownloadLogNotWritten).arg(ui::TrReason(DescribeFileError(ec))));
}
