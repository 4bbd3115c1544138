// The modal download dialog: chip type, image length, connection lamp, progress, start and abort.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <cstdint>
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
    // Opens device 0 of `bridge`, which outlives the dialog, and takes the current document's
    // image.
    CDlgDownload(IEepromBridge& bridge, QWidget* owner);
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The close box and Alt+F4: nothing while a download runs, else the cancel command.
    void closeEvent(QCloseEvent* event) override;

private:
    void LayoutControls();
    void OnDeviceEvent(std::uint32_t event);
    void OpenDevice();

    // IDownloadSink: called on the worker thread, carried over to the dialog's own.
    int GetChipSelection() override { return m_nChipSelection.load(); }
    void SetProgressPos(int pos) override;
    void ShowStatus(const std::string& text) override;
    void DownloadFinished(int result) override;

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

    // Last, so that its destructor waits for the worker while everything it reports to lives.
    CDownloadEngine m_engine;
};

// The bridge the editor downloads through, chosen from TESSARA_BRIDGE on first use. A selection
// it refuses gives no bridge, and the dialog on it shows why; it is tried again at the next call.
IEepromBridge& GetEditorBridge();
