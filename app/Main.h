#pragma once
// The main window: the MDI frame of the memo editor windows, with every
// command of the program, the four toolbars, the status bar, the four dock
// sites and the settings component of the whole program.
//
// It keeps the frame: Main.cpp (creation, closing, settings), MainFrame.cpp
// (menus, toolbars, status bar, dock sites), MainView.cpp (idle update, the
// maximised-child fix). The command handlers live in the controllers it
// makes (document, memo, transfer, print, view), each reaching the window
// only through TMemoFrame.

#include "app/MemoFrame.h"
#include "app/MemoHost.h"
#include "app/ViewController.h"
#include "controls/FontColors.h"
#include "manager/Manager.h"
#include "manager/ManagerHost.h"
#include "store/MemoDocument.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMainWindow>
#include <memory>
#include <vector>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TCommandKeys;
class TCommands;
class TDocumentController;
class TMemoController;
class TPrintController;
class TPrintHost;
class TTransferController;
class TControlBar;
class TFileDialog;
class THintSwitch;
class TIniSaveProps;
class TResizeDockSite;
class TStatusBar;
class TToolBand;
class EDocumentBusy;
class TfrmMemo;
class TMemoFile;

class TfrmMain : public QMainWindow, public TManagerHost, public TMemoHost, public TMemoFrame {
    Q_OBJECT
public:
    // iniFileName empty: the settings file beside the executable (or the
    // per-user one when that folder is read-only).
    TfrmMain(TDialogs& dialogs, TMemoFile& document, const QString& iniFileName);
    ~TfrmMain() override;

    // Created after the main window; the main window asks it to close the
    // document and shows and hides it.
    void SetManager(TfrmManager* manager);
    void SetAboutBox(QDialog* aboutBox) { m_aboutBox = aboutBox; }
    // Created last; the print command shows it.
    void SetPrintDialog(QDialog* printDialog);
    // What the print dialog reads of the program.
    TPrintHost& PrintHost();
    TfrmManager* Manager() const override { return m_manager; }
    // The saving at destruction: settings, placement and the main window's
    // own keys. Runs once; the destructor runs it when nobody did before.
    void FormDestroy();

    TIniSaveProps& Settings() const { return *m_iniSaveProps1; }
    TCommands& Commands() const { return *m_commands; }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    TStatusBar* StatusBar() const { return m_statusBar; }
    TControlBar* ControlBar() const { return m_controlBar1; }
    const QList<TToolBand*>& ToolBands() const;
    const TEditorFont& EditorFont() const;
    int UntitledCount() const { return m_untitledCount; }
    QString ApplicationTitle() const { return m_applicationTitle; }

    // Saves the document to its file, asking for a name when untitled; true
    // when it was written. A failure is shown in the error message box.
    bool SaveDocument() override;
    // Stores the memo window's memo in the document as its save command
    // does; true when it was stored. A failure is shown likewise.
    bool SaveMemo(TfrmMemo& memo) override;
    // Opens the document file as the open command does when the user chose
    // it; a failure is shown likewise.
    void OpenDocument(const QString& fileName);

    // TMemoFrame
    QList<TfrmMemo*> MemoWindows() const override;
    TfrmMemo* ActiveMemo() const override;
    TfrmMemo* NewMemoWindow(const QString& caption, bool withEditorFont) override;
    int NextUntitledNumber() override { return ++m_untitledCount; }

    // Runs the idle work now: the title, the status bar, the commands'
    // enabling rules.
    void ApplicationIdle();

    // TManagerHost and TMemoHost
    TDialogs& Dialogs() override { return m_dialogs; }
    void RunCommand(TCommandName name) override;
    QAction* Command(TCommandName name) override;
    // The same by a name given at run time, as the toolkit and the tests
    // name commands; an unknown name runs nothing and finds no command.
    void RunCommand(const QString& name);
    QAction* Command(const QString& name);
    QString DocumentFileName() const override;
    void SetDocumentFileName(const QString& fileName) override;
    void SyncApplicationTitle() override;
    int MemoWindowCount() const override;
    bool AskSaveActiveMemo() override;
    void CloseActiveMemo() override;
    QList<TResizeDockSite*> DockSites() const override { return m_dockSites; }
    bool ClosingDocument() const override;

    // The settings that closing writes beside the saved properties.
    void WriteExitSettings();

signals:
    // The close was allowed: the program ends.
    void Closed();
    // A memo window's text, keywords or modified state changed, or the
    // window went.
    void MemoChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Main.cpp
    void CreateSettings(const QString& iniFileName);
    void FormCreate();
    // "View" / "Manager": whether the file manager was shown at the last exit.
    bool ManagerShownSetting();
    QMdiSubWindow* MemoToClose() const;
    void RestoreDialogFolders();
    void RestoreEditorFont();
    bool CloseQuery();
    void IniSaveProps1AfterSave();

    // MainFrame.cpp
    void BuildFrame();
    void BuildMenus();
    void BuildToolBars();
    void BuildDockSites();
    using TCommandNames = std::vector<TCommandName>;
    QMenu* AddMenu(QMenu* menu, const TCommandNames& items);
    TToolBand* AddBand(const QString& name, const QString& caption, int left, const TCommandNames& items);

    void BindCommands();

    // MainView.cpp
    void WatchActiveForm();
    void UpdateCaretPanel();
    void UpdateDocumentPanel();
    void ActiveFormChange();
    void FixMaximizedChild();
    void BindHelpCommands();

    TDialogs& m_dialogs;
    TMemoFile& m_document;
    TIniSaveProps* m_iniSaveProps1 = nullptr;
    TCommands* m_commands = nullptr;
    TCommandKeys* m_commandKeys = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    TControlBar* m_controlBar1 = nullptr;
    TStatusBar* m_statusBar = nullptr;
    THintSwitch* m_hints = nullptr;
    QList<TResizeDockSite*> m_dockSites;
    QMenu* m_editorMenu = nullptr;
    QMenu* m_keywordMenu = nullptr;
    std::unique_ptr<TDocumentController> m_documentCommands;
    std::unique_ptr<TMemoController> m_memoCommands;
    std::unique_ptr<TTransferController> m_transferCommands;
    std::unique_ptr<TViewController> m_viewCommands;
    std::unique_ptr<TPrintController> m_printCommands;
    QPointer<TfrmManager> m_manager;
    QPointer<QDialog> m_aboutBox;

    int m_fixMenuMessageId = 0;
    int m_untitledCount = 0;
    QString m_applicationTitle;
    bool m_destroyed = false;
    bool m_firstShowDone = false;
};
