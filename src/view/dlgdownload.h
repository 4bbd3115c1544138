// The modal download dialog: chip type, image length, connection lamp, progress, start and abort.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "controls/dropdownlist.h"
#include "controls/fixeddialog.h"
#include "controls/zemboprogress.h"
#include "download/downloadengine.h"
#include "download/eeprombridge.h"
#include "res/imagelist.h"

class CDlgDownload : public CFixedSizeDialog, private IDownloadSink {
    Q_OBJECT

public:
    // Opens device 0 of `bridge`, which outlives the dialog, to write the program image `image`
    // (empty while no document is open, or to read only: nothing can be started to write).
    // `refusal`: why the editor's bridge selection was refused (SEditorBridge), shown in place of
    // the prompt; empty when it serves.
    CDlgDownload(IEepromBridge& bridge, const std::string& refusal, std::vector<std::uint8_t> image,
                 QWidget* owner);
    ~CDlgDownload() override;

    // The start ("下载") command, also Enter while "下载" is enabled: ignored while a download
    // runs.
    void OnOK();
    // The cancel command (button, Escape, the close box while idle): an abort request while a
    // download runs, otherwise closes the device and ends the dialog.
    void reject() override;

    // The chip list's position; a position outside the chip table keeps the default type.
    void SetChipType(int type);
    int GetChipType() const { return m_cboChip.currentIndex(); }

    void StartDownload();
    void RequestAbort();
    void UpdateControls();

    bool IsConnected() const { return m_bConnected; }
    // From the start until the worker's end has been shown.
    bool IsDownloading() const { return m_bDownloading; }
    const std::vector<std::uint8_t>& GetImage() const { return m_image; }

    QPushButton& GetStartButton() { return m_btnStart; }
    QPushButton& GetCancelButton() { return m_btnCancel; }
    QLabel& GetDeviceText() { return m_lblDevice; }
    QComboBox& GetChipList() { return m_cboChip; }
    QLineEdit& GetLengthField() { return m_editLength; }
    QLabel& GetStatusLine() { return m_lblStatus; }
    CZemboProgress& GetProgress() { return m_progress; }

    // The program's file and the loom's label, as the download log records them.
    void SetProgramPath(const std::filesystem::path& path) { m_programPath = path; }
    void SetLoomLabel(const QString& loom) { m_editLoom.setText(loom); }
    QString GetLoomLabel() const { return m_editLoom.text().trimmed(); }
    // The chip button's commands: compare the chip with the program without writing, and read
    // the chip's program, which ends the dialog when it reads whole (TakeReadImage holds it).
    void StartVerify();
    void StartRead();
    std::optional<std::vector<std::uint8_t>> TakeReadImage() { return std::move(m_readImage); }
    QPushButton& GetChipButton() { return m_btnChip; }
    QAction& GetReadAction() { return *m_actRead; }
    QAction& GetVerifyAction() { return *m_actVerify; }
    QLineEdit& GetLoomField() { return m_editLoom; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The close box and Alt+F4: nothing while a download runs, else the cancel command.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateProgressBar();
    void CreateControls();
    void WatchDeviceEvents();
    // The prompt to start, or why the bridge selection was refused.
    void ShowStartStatus(const std::string& refusal);
    void LayoutControls();
    void OnDeviceEvent(std::uint32_t event);
    void OpenDevice();
    // The chip button with its menu and the loom field, beside the first rows' free ends.
    void CreateChipCommands();
    void LayoutChipCommands();
    void UpdateChipCommands();
    // The reader's end, on the dialog's thread.
    void ReadFinished(std::vector<std::uint8_t> image, CReason error);
    // One record of the download log; a log that cannot be written is told in the status tip.
    void AppendLogRecord(std::string_view operation, bool ok, const CReason& result,
                         const std::string& identity);

    // IDownloadSink: called on the worker thread, carried over to the dialog's own.
    int GetChipSelection() override { return m_nChipSelection.load(); }
    void SetProgressPos(int pos) override;
    void ShowStatus(const std::string& text) override;
    void DownloadFinished(EDownloadResult result) override;

    IEepromBridge& m_bridge;
    std::vector<std::uint8_t> m_image;
    bool m_bConnected = false;
    bool m_bDownloading = false;
    // The chip list's position as the worker reads it; the list is disabled while it runs.
    std::atomic<int> m_nChipSelection{-1};
    CDropDownListStyle m_dropDownStyle;
    CImageList m_imlLamps;
    CZemboProgress m_progress;

    QPushButton m_btnStart;
    QPushButton m_btnCancel;
    QLabel m_lblDevice;
    QLabel m_lblChip;
    QComboBox m_cboChip;
    QLabel m_lblLength;
    QLineEdit m_editLength;
    QLabel m_lblStatus;
    QPushButton m_btnChip;
    QMenu m_chipMenu;
    QAction* m_actRead = nullptr;
    QAction* m_actVerify = nullptr;
    QLabel m_lblLoom;
    QLineEdit m_editLoom;

    std::filesystem::path m_programPath;
    // What the engine runs, for its log record.
    std::string_view m_operation;
    std::optional<std::vector<std::uint8_t>> m_readImage;
    std::atomic<bool> m_bStopRead{false};
    std::thread m_reader;

    // Last, so that its destructor waits for the worker while everything it reports to lives.
    CDownloadEngine m_engine;
};
