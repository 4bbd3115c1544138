// The main view: every command button, the loop-body list, the grid editor and the document
// operations.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "doc/docsession.h"
#include "doc/programformat.h"
#include "doc/selectionops.h"
#include "download/chiptypes.h"
#include "grid/mainpanelhost.h"
#include "loom/loomsetup.h"
#include "res/imagelist.h"
#include "view/actionregistry.h"
#include "view/contextmenu.h"
#include "view/userprompt.h"

struct SSaveResult;

class CDlgDownload;
class CMainPanel;
class CRecoveryCopy;
class CRecoveryKeeper;
class CWeaveDoc;
class CZemboButton;
class CZemboEdit;
class CZemboGroupBtn;
class CZemboLable;
class QAction;
class QListWidget;
class QMenu;

class CMainView : public QWidget, public IMainPanelHost, private IDocSessionListener {
    Q_OBJECT

public:
    // The command buttons in the order they are created.
    using EButton = CActionRegistry::EAction;
    using enum CActionRegistry::EAction;
    static constexpr int kButtonCount = CActionRegistry::kButtonCount;
    // Ids of the mode group's items.
    enum EModeItem { kModeItemDraw = 1, kModeItemErase = 2, kModeItemCopy = 3 };

    // Starts a new untitled document of `session`, which outlives the view, that already uses the
    // two presets.
    explicit CMainView(CDocSession& session, QWidget* parent = nullptr,
                       std::int32_t nInitLoopCount = 1, std::int32_t nInitWeiCount = 20);
    ~CMainView() override;

    // Message boxes, the save question and the file dialogs go through this.
    void SetUserPrompt(std::unique_ptr<IUserPrompt> prompt);

    // Offered every key of the frame's window before it is delivered: the grid first, then the
    // shortcuts of the frame's commands. True when the key was consumed.
    bool PreTranslateMessage(QObject* target, QEvent* event);

    // A click of a mode item.
    void OnCommand(QWidget* sender, int id, int code);

    // Every command; a triggered action runs only while its condition holds at that moment.
    CActionRegistry& GetActions() const { return *m_actions; }

    // IMainPanelHost
    int GetCurrentLoopBodyItem() const override;
    // Item count of the loop-body list.
    int GetLoopBodyItemCount() const;
    // Index of the list's first selected item, -1 when none is selected.
    int GetSelectedLoopBodyItem() const;
    void UpdateCommandStates() override;
    void OpenGridContextMenu(const QPoint& globalPos) override;

    // The context menu of `place` at `globalPos`, its commands' states renewed; it closes by
    // itself.
    void OpenContextMenu(EMenuPlace place, const QPoint& globalPos);

    // The files opened or saved last, newest first; the frame keeps them in the settings.
    const QStringList& GetRecentFiles() const { return m_recentFiles; }
    void SetRecentFiles(const QStringList& files) { m_recentFiles = files; }
    // A recent file opened again; a file that is gone leaves the list with the open error.
    bool OpenRecentFile(const QString& path);

    // The commands of the context menus on the grid's selection; each runs only while its
    // condition holds.
    bool CanEditSelection() const;
    bool CanTransform(ESelectionTransform transform) const;
    void OnFillWeave();
    void OnTransform(ESelectionTransform transform);
    void OnInsertPicks();

    // Renews the window title (when it changed) and the total-picks display.
    void UpdateTitleAndTotal();

    // The open program packed into the loop bodies of the shortest image, as one undoable step
    // (Ctrl+Shift+K, GetPackAction); false when it is packed already.
    bool OnPack();
    QAction& GetPackAction() const { return m_actions->Get(kPack); }

    // Undo and redo of the open document's edits; false when there is no step to take.
    bool OnUndo();
    bool OnRedo();
    const CEditHistory& GetHistory() const { return m_session.GetHistory(); }
    CDocSession& GetSession() const { return m_session; }

    // Document lifecycle.
    bool CanNewDocument() const { return true; }
    bool CanOpenDocument() const { return true; }
    bool CanSaveDocument() const;
    bool CanSaveDocumentAs() const;
    bool CanCloseDocument() const;
    bool OnNewDocument();
    // The path from the command line or a drop, as the system gave it; a .wif or .json file
    // opens as a new, modified, untitled document.
    bool OpenDocument(const std::filesystem::path& path);
    // A name from the open dialog.
    bool OpenDocument(const QString& path);
    bool OnSaveDocument();
    // A path ending in .wif or .json gets a copy in that format; the document keeps its path
    // and modified flag.
    bool SaveDocumentAs(const QString& path);
    bool OnCloseDocument();
    // True when the current document may be dropped; asks about unsaved changes.
    bool QueryCloseDocument();

    // From now on a copy of the document's unsaved changes is kept in `folder` (the editor's
    // RecoveryFolder()), written a short while after the last change (CRecoveryKeeper).
    void KeepRecoveryCopies(const std::filesystem::path& folder);
    // Writes that copy now, as its timer does; false when there is nothing to keep or it failed.
    bool WriteRecoveryCopy();
    // At the start: each copy that an editor no longer running left (FindLeftCopies), one question
    // each. Yes makes it the open document, its changes unsaved and its path kept; No deletes it,
    // as a damaged copy is deleted after its report. True when one became the open document; the
    // copies after it wait for the next start.
    bool OfferRecovery(std::vector<CRecoveryCopy> copies);

    // Loop-body list and its operations.
    void RefreshLoopBodyList();
    void OnLoopBodySelChanged();
    bool CanAppendLoopBody() const;
    bool CanInsertLoopBody() const;
    bool CanMoveLoopBodyUp() const;
    bool CanMoveLoopBodyDown() const;
    bool CanCopyLoopBody() const;
    bool CanDeleteLoopBody() const;
    void OnAppendLoopBody();
    void OnInsertLoopBody();
    void OnMoveLoopBodyUp();
    void OnMoveLoopBodyDown();
    void OnCopyLoopBody();
    void OnDeleteLoopBody();

    // Pick operations on the grid's selection and copy buffer.
    bool CanAppendPick() const;
    bool CanInsertPick() const;
    bool CanEraseSelection() const;
    bool CanDeleteSelectedPicks() const;
    bool CanCopySelection() const;
    bool CanPaste() const;
    void OnAppendPick();
    void OnInsertPick();
    void OnEraseSelection();
    void OnDeleteSelectedPicks();
    void OnCopySelection();
    void OnPaste();

    // "预览" and "下载": their dialogs open here. A download starts only after the check with
    // the loom setup finds nothing or the user chooses to download anyway.
    void OnPreview();
    void OnDownload();
    // The job sheet of the open program (Ctrl+P): Qt's print dialog prints it or saves it as PDF.
    void OnJobSheet();
    // The open program against a file (Ctrl+Shift+F) or the chip, read without writing in the
    // download dialog (Ctrl+Shift+E, the chip type chosen last): says how they differ and marks
    // the open program's differing picks in the grid and the preview until the next change.
    void OnCompareWithFile();
    void OnCompareWithChip();
    bool IsComparedPick(const CPickRow& pick) const override {
        return m_comparedPicks.contains(&pick);
    }

    // The loom setup with the open document's WIF threading, if it has one (else a WIF threading
    // falls back to the straight draw).
    SLoomSetup GetLoomSetup() const;
    // Keeps `setup` as the editor's loom setup and its WIF threading with the open document.
    void SetLoomSetup(const SLoomSetup& setup);
    // The check command (F7): every finding in a list; choosing one selects its pick.
    void OnCheck();
    // Go to pick (Ctrl+G): the woven pick the loom's counter shows, asked for, selected in its
    // loop body, and where it lies said. Only while the program weaves a pick.
    bool CanGoToPick() const;
    void OnGoToPick();
    // The loom setup dialog over `owner`; true when the user changed the setup.
    bool EditLoomSetup(QWidget* owner);

    CMainPanel& GetPanel() const { return *m_panel; }
    QListWidget& GetLoopBodyList() const { return *m_list; }
    CZemboButton& GetButton(EButton button) const { return *m_buttons[button]; }
    CZemboGroupBtn& GetModeGroup() const { return *m_modeGroup; }
    QString GetTotalText() const;

    // Presets for the loop bodies of new documents.
    std::int32_t m_nInitLoopCount;
    std::int32_t m_nInitWeiCount;
    // The chip type the download dialog opens with: the one chosen there last, since a mill's
    // controllers use one type.
    std::int32_t m_nChipType = kDefaultChipType;
    // The loom the programs are for, as the settings keep it (without a WIF threading's ends).
    SLoomSetup m_loomSetup;
    // The loom's label the download dialog offers: the one given there last in this run.
    QString m_strLoomLabel;
    // The file the comparison was made with last, offered again.
    QString m_strCompareName;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The check before a download: true to go on.
    bool ConfirmDownload();

    enum EImageList {
        kListFile,
        kListLoopBody,
        kListEdit,
        kListModes,
        kListPicks,
        kImageListCount
    };
    struct SCommand;
    static const SCommand kCommands[kButtonCount];

    // What each action runs.
    void ConnectActions();
    void ConnectMenuCommands();
    // The states of the commands beyond the buttons, which only the menus show.
    void UpdateMenuCommandStates();
    void FillRecentFilesMenu(QMenu& menu);
    // The recent files' menu alone, at the loop-body list (the shortcut).
    void OpenRecentFilesMenu();
    void NoteRecentFile(const std::filesystem::path& path);
    // A transform's or fill's step on the current loop body; nothing without one.
    void DoSelectionEdit(EditOperationPtr edit);
    // A button's action: after a number being typed is committed, while its condition holds.
    void RunCommand(EButton button);
    void CreateButton(EButton button);
    void CreateModeGroup();
    void DoLayout();
    void OnModeItem(int id);
    // The action of the mode item id (kModeItemDraw to kModeItemCopy).
    QAction& ModeAction(int item) const;
    void OnNewCommand();
    void OnOpen();
    void OnSaveCommand();
    void OnCloseCommand();
    void OnSaveAs();
    // The window active at the click owns the modal dialogs.
    QWidget* DialogOwner();
    void OnSetting();
    void OnHelp();
    // The shortcuts page, over `owner` (the help dialog) or the active window.
    void OpenShortcuts(QWidget* owner);
    // Runs `dialog` with the chip type and the loom label chosen last, which it keeps for the next
    // time; with `read`, the chip's read starts as it opens. The chip's program when a read ended
    // the dialog.
    std::optional<std::vector<std::uint8_t>> ExecDownloadDialog(CDlgDownload& dialog, bool read);
    // The program read from a chip becomes a new untitled, unsaved document.
    void OpenChipProgram(const std::vector<std::uint8_t>& image);
    // Reports the comparison of the open program with `other` (named `name`) and marks it.
    void ShowComparison(const CWeaveDoc& other, const QString& name);
    // Marks of the latest comparison: picks of the open program, until it changes.
    std::unordered_set<const CPickRow*> m_comparedPicks;

    // Pick `pick` of loop body `loopBody` selected across its channels and scrolled into view.
    void ShowPick(int loopBody, int pick);
    QIcon LoopBodyIcon(int image) const;
    void SelectLoopBodyRow(int row);
    // A loop-body edit, when there is one, and its ending; `unchangedRow` is selected without one.
    void EndLoopBodyEdit(EditOperationPtr edit, int unchangedRow);
    // A pick edit of the current loop body: its selection and step.
    void DoPickEdit(SPickEdit edit);
    // Undo or redo, after a number being typed is committed.
    bool StepHistory(std::optional<SEditPlace> (CDocSession::*step)());
    // IDocSessionListener
    void OnDocumentChanged() override;
    CWeaveDoc* Doc() const { return m_session.GetDoc(); }
    // After undo or redo: the document shows as the edit left it, its place current and selected.
    void ShowEditPlace(const SEditPlace& place);
    // The ending shared by the loop-body operations; `row` is selected, -1 selects none.
    void EndLoopBodyOperation(int row);
    // The ending shared by the pick operations.
    void EndPickOperation(bool updateRanges);
    // The refresh after New, a successful open and a close.
    void RefreshAfterDocumentChange();
    // After a successful save.
    void RefreshAfterSave();
    // A failed save, or a save that changed the file's owner.
    // `exported`: a copy in another format, so a plain failure does not speak of the current file.
    void ShowSaveResult(bool saved, const SSaveResult& result, bool exported = false);
    bool SaveTo(const std::filesystem::path& path);
    bool ExportDocument(const std::filesystem::path& file, EProgramFormat format);
    // Ends a number still being typed in the grid with a commit, before a command changes the
    // loop body or the document it was opened for.
    void CommitGridInput();
    // A design just opened from another format: packs it when its picks repeat and the user
    // agrees, as a step that undo takes back.
    void OfferToPack();
    // The whole program exchanged for these loop bodies as one step; false when they are the
    // program's already.
    bool ReplaceLoopBodies(std::vector<CLoopBody> loopBodies);

    CDocSession& m_session;
    std::unique_ptr<IUserPrompt> m_prompt;
    std::unique_ptr<CRecoveryKeeper> m_recovery;
    CActionRegistry* m_actions = nullptr;
    std::array<CImageList, kImageListCount> m_imageLists;
    std::array<CZemboButton*, kButtonCount> m_buttons{};
    QListWidget* m_list = nullptr;
    CMainPanel* m_panel = nullptr;
    CZemboLable* m_lblLoopBodies = nullptr;
    CZemboLable* m_lblData = nullptr;
    CZemboLable* m_lblTotal = nullptr;
    CZemboEdit* m_editTotal = nullptr;
    CZemboGroupBtn* m_modeGroup = nullptr;
    bool m_bRefreshingIcons = false;

    QStringList m_recentFiles;

    // The file names each dialog shows next time: open, save as, and save of an untitled document.
    QString m_strOpenName;
    QString m_strSaveAsName;
    QString m_strSaveName;

    // What the title shows now.
    const CWeaveDoc* m_pTitleDoc = nullptr;
    std::filesystem::path m_strTitleName;
    bool m_bTitleModified = false;
};
