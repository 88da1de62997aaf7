// The main window's frame: the MDI area, the commands, the menus, the four
// toolbars, the status bar, the dock sites and the dialogs.
#include "app/Main.h"

#include "app/CommandKeys.h"
#include "app/Commands.h"
#include "app/ControlBar.h"
#include "app/DocumentController.h"
#include "app/EditCommands.h"
#include "app/PaneFocus.h"
#include "app/MemoController.h"
#include "app/PrintController.h"
#include "app/TransferController.h"
#include "app/ViewController.h"
#include "app/StatusBar.h"
#include "app/ToolBand.h"
#include "controls/Guard.h"
#include "controls/HintSwitch.h"
#include "controls/RsizDock.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {
using Cmd::Separator;
}  // namespace

void TfrmMain::BuildFrame()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    // The dark palette brush sets the empty MDI background apart from the windows.
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);
    setDockNestingEnabled(false);
    // A band or the file manager snaps into its place when dropped, so
    // that the bands' positions are final when the rows are laid out anew.
    setAnimated(false);
    // The commands are created before the menus and bands, because AddMenu and AddBand look up
    // their actions through Command.
    m_commands = new TCommands(this, m_dialogs);
    m_commandKeys = new TCommandKeys(*m_commands, this);
    // These design defaults are checked now; the saved Checked values loaded later replace them.
    for (TCommandName name : {Cmd::ViewManager, Cmd::ViewToolBar, Cmd::ViewStatusBar, Cmd::ViewHint})
        Command(name)->setChecked(true);

    BuildMenus();
    BuildToolBars();
    m_statusBar = new TStatusBar(this);
    setStatusBar(m_statusBar);
    BuildDockSites();
    m_hints = new THintSwitch(this);

    // Runs last, because the controllers take the status bar, the control bar and the hint switch
    // made above.
    BindCommands();
}

void TfrmMain::BindCommands()
{
    m_documentCommands = std::make_unique<TDocumentController>(*m_commands, m_dialogs, m_document, *this,
                                                               *m_statusBar, this);
    // The memo controller takes the document controller, so that controller must exist first.
    m_memoCommands = std::make_unique<TMemoController>(*m_commands, m_dialogs, m_document, *this, *m_documentCommands);
    m_transferCommands = std::make_unique<TTransferController>(*m_commands, m_dialogs, m_document, *this, this);
    m_viewCommands = std::make_unique<TViewController>(*m_commands, m_dialogs, *this,
                                                       TViewController::TViews{m_mdiArea, m_controlBar1, m_statusBar, m_hints});
    // The print controller takes the view controller's editor font, so the view controller must be
    // made before it.
    m_printCommands = std::make_unique<TPrintController>(*m_commands, m_dialogs, m_document, *this,
                                                         m_viewCommands->EditorFont());
    BindEditCommands(*m_commands);
    // Goes through close(), so closeEvent and its document check apply to the exit command too.
    m_commands->SetHandler(Cmd::FileExit1, [this] { close(); });
    BindHelpCommands();
    WatchActiveForm();
    new TPaneFocus(*this);
}

QMenu* TfrmMain::AddMenu(QMenu* menu, const TCommandNames& items)
{
    for (TCommandName item : items) {
        // Separator is a marker name that becomes a menu separator instead of an action.
        if (item == Separator)
            menu->addSeparator();
        else
            menu->addAction(Command(item));
    }
    return menu;
}

void TfrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    AddMenu(file, {Cmd::FileNew1, Cmd::FileOpen1, Cmd::FileSave1, Cmd::FileSaveAs1, Separator, Cmd::FilePrint, Separator});
    AddMenu(file->addMenu(QStringLiteral("エクスポート(&E)")), {Cmd::FileExportToCSVFile});
    AddMenu(file, {Separator, Cmd::FileExit1});

    QMenu* memo = bar->addMenu(QStringLiteral("メモ(&M)"));
    AddMenu(memo, {Cmd::MemoNew, Cmd::MemoOpen, Cmd::MemoClose, Cmd::MemoSave, Cmd::MemoSaveAs, Cmd::MemoDelete, Cmd::MemoRename,
                   Separator, Cmd::MemoWithFileSave, Separator});
    AddMenu(memo->addMenu(QStringLiteral("インポート(&I)")), {Cmd::MemoImportFromTextFile});
    AddMenu(memo->addMenu(QStringLiteral("エクスポート(&X)")), {Cmd::MemoExportToTextFile});
    memo->addSeparator();
    // Both lists are kept because the context menus below reuse them.
    const TCommandNames keywordItems = {Cmd::KeywordNew, Cmd::KeywordPaste, Cmd::KeywordDelete};
    const TCommandNames editItems = {Cmd::EditSendKeyWord, Separator, Cmd::EditUndo1, Separator, Cmd::EditCut1, Cmd::EditCopy1,
                                   Cmd::EditPaste1, Cmd::EditDelete1, Separator, Cmd::EditSelectAll1};
    AddMenu(memo->addMenu(QStringLiteral("キーワード(&K)")), keywordItems);
    memo->addSeparator();
    AddMenu(memo->addMenu(QStringLiteral("編集(&E)")), editItems);

    AddMenu(bar->addMenu(QStringLiteral("表示(&V)")),
            {Cmd::ViewManager, Cmd::ViewToolBar, Cmd::ViewStatusBar, Separator, Cmd::ViewHint, Separator, Cmd::ViewFont});
    AddMenu(bar->addMenu(QStringLiteral("ウィンドウ(&W)")), {Cmd::WindowCascade1, Cmd::WindowTileHorizontal1,
                                                            Cmd::WindowTileVertical1, Cmd::WindowMinimizeAll1,
                                                            Cmd::WindowArrangeAll1});
    AddMenu(bar->addMenu(QStringLiteral("ヘルプ(&H)")), {Cmd::HelpHelp, Separator, Cmd::HelpAbout1});

    // The memo windows' context menus point to the same commands.
    m_editorMenu = AddMenu(new QMenu(this), editItems);
    m_editorMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_keywordMenu = AddMenu(new QMenu(this), keywordItems);
    m_keywordMenu->setObjectName(QStringLiteral("PopupMenu2"));
}

TToolBand* TfrmMain::AddBand(const QString& name, const QString& caption, int left, const TCommandNames& items)
{
    // The left offsets given below are design values; the saved Left and Top properties replace
    // them when the settings load.
    auto* band = new TToolBand(name, caption, left, 2, this);
    for (TCommandName item : items) {
        if (item == Separator)
            band->addSeparator();
        else
            band->addAction(Command(item));
    }
    m_controlBar1->AddBand(band);
    // A drag may leave the other bands of a row squeezed behind their
    // extension buttons although they fit: lay the rows out afresh from
    // where the bands are now, as the next start will.
    connect(band, &TToolBand::Dropped, this,
            [this] { RunGuarded(m_dialogs, [this] { m_controlBar1->Arrange(); }); }, Qt::QueuedConnection);
    return band;
}

void TfrmMain::BuildToolBars()
{
    m_controlBar1 = new TControlBar(this);
    AddBand(QStringLiteral("tlbMain"), QStringLiteral("メイン"), 11,
            {Cmd::FileNew1, Cmd::FileOpen1, Cmd::FileSave1, Separator, Cmd::FilePrint, Separator, Cmd::ViewManager, Separator,
             Cmd::WindowCascade1, Cmd::WindowTileHorizontal1, Cmd::WindowTileVertical1, Separator, Cmd::HelpHelp});
    AddBand(QStringLiteral("tlbMemo"), QStringLiteral("メモ"), 267, {Cmd::MemoNew, Cmd::MemoOpen, Cmd::MemoSave});
    AddBand(QStringLiteral("tlbKeyWord"), QStringLiteral("キーワード"), 353, {Cmd::KeywordNew, Cmd::KeywordPaste, Cmd::KeywordDelete});
    AddBand(QStringLiteral("tlbEdit"), QStringLiteral("編集"), 439,
            {Cmd::EditSendKeyWord, Separator, Cmd::EditUndo1, Separator, Cmd::EditCut1, Cmd::EditCopy1, Cmd::EditPaste1,
             Cmd::EditDelete1});
}

void TfrmMain::BuildDockSites()
{
    // The four sites follow this order, left, right, top and bottom, and get the numbers 1 to 4.
    const Qt::DockWidgetArea areas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                        Qt::BottomDockWidgetArea};
    for (int i = 0; i < 4; ++i) {
        auto* site = new TResizeDockSite(this, areas[i], i + 1, this);
        // The names ResizeDockSite1 to 4 follow the same order as the numbers.
        site->setObjectName(QStringLiteral("ResizeDockSite%1").arg(i + 1));
        m_dockSites << site;
    }
}
