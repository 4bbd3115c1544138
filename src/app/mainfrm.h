// The editor's top-level window: carries the main view, keeps the settings between runs.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "doc/docsession.h"
#include "doc/language.h"
#include "download/chiptypes.h"
#include "loom/loomsetup.h"

class CMainView;

class CMainFrame : public QWidget {
    Q_OBJECT

public:
    // Smallest outer size, frame included.
    static constexpr int kMinWidth = 840;
    static constexpr int kMinHeight = 480;

    // Loads the settings, then creates the main view, which starts a new untitled document.
    CMainFrame();
    ~CMainFrame() override;

    // The interface language the settings name, if they name one.
    static std::optional<ELanguage> StoredLanguage();

    CMainView& GetView() const { return *m_view; }
    bool IsMaximizedStored() const { return m_bMaximized != 0; }

    // Shows the frame maximised when it was maximised at the end of the last run.
    void ShowAsStored();
    // The start of a run: shows the frame as stored, keeps recovery copies from now on and
    // offers those that editors no longer running left, then opens the path the command line
    // gives (ReadEditorCommandLine), if any, unless a copy was restored.
    void Start(const std::filesystem::path& commandLinePath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct SSettings {
        std::int32_t bMaximized = 0;
        std::int32_t nInitLoopCount = 1;
        std::int32_t nInitWeiCount = 20;
        std::int32_t nChipType = kDefaultChipType;
        SLoomSetup loom;
        QStringList recentFiles;
    };
    static SSettings LoadSettings();
    void SaveSettings() const;
    void NoteMaximized();
    void ApplyMinimumSize();
    void WaitUntilExposed();

    std::int32_t m_bMaximized = 0;
    // The editor's one document session; the view works on it.
    CDocSession m_session;
    CMainView* m_view = nullptr;
};
