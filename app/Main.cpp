/*
 * Creates the main window in a fixed order: the frame with its commands, bands and dialogs, then
 * the settings component that records their properties, then the values read from those settings.
 * Closing asks the file manager to close the document and writes the exit settings first.
 * FormDestroy saves the settings once, and the after-save hook adds the dock site, the editor font
 * and the document name. The memo windows are MDI sub-windows, found through their widgets, and
 * every change to them is reported as MemoChanged.
 */
#include "app/Main.h"

#include "app/CommandIcons.h"
#include "app/CommandKeys.h"
#include "app/Commands.h"
#include "app/ControlBar.h"
#include "app/DocumentController.h"
#include "app/FileDialog.h"
#include "app/MemoController.h"
#include "app/PrintController.h"
#include "app/TransferController.h"
#include "app/ViewController.h"
#include "app/Memo.h"
#include "app/StatusBar.h"
#include "app/ToolBand.h"
#include "app/help/AppFiles.h"
#include "app/help/ChmManager.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/HintSwitch.h"
#include "controls/RsizDock.h"
#include "manager/Manager.h"
#include "saveprop/IniSaveProps.h"
#include "store/MemoFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace {
const QString ViewSection = QStringLiteral("View");
const QString ManagerSection = QStringLiteral("Manager");

int StyleBits(const QFont& font)
{
    // Each style is one bit: bold and underline give 1|4 = 5. ApplyStyleBits reads the same bits
    // back, and a style missing from the value is cleared.
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
}

void ApplyStyleBits(QFont& font, int bits)
{
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    font.setStrikeOut(bits & 8);
}
}  // namespace

TfrmMain::TfrmMain(TDialogs& dialogs, TMemoFile& document, const QString& iniFileName)
    : m_dialogs(dialogs), m_document(document)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellora"));
    resize(631, 370);
    // BuildFrame must run before CreateSettings, whose property list refers to the bands, the
    // dialogs, the control bar and the commands. FormCreate needs the values those settings
    // loaded.
    BuildFrame();
    CreateSettings(iniFileName);
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The memo windows go with the frame, closed ones waiting for their
    // deletion too: nobody is told of it any more.
    for (TfrmMemo* memo : findChildren<TfrmMemo*>())
        disconnect(memo, nullptr, this, nullptr);
    // FormDestroy does nothing when it already ran, so settings are not saved twice.
    FormDestroy();
    // The base class closes the window, which moves the focus, after this
    // class is gone: the focus handler must not run then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TfrmMain::CreateSettings(const QString& iniFileName)
{
    m_iniSaveProps1 = new TIniSaveProps(this);
    m_iniSaveProps1->setObjectName(QStringLiteral("IniSaveProps1"));
    m_iniSaveProps1->SetFileName(iniFileName);
    // Saving happens only when FormDestroy calls Save, not automatically.
    m_iniSaveProps1->SetAutoSave(false);
    m_iniSaveProps1->SetRestorePlacement(TRestoreKind::Enabled | TRestoreKind::AllowMinimize |
                                       TRestoreKind::AllowMaximize);
    TProps& props = m_iniSaveProps1->Props();
    // Looks up a band by its object name; a name that is not found gives null.
    const auto band = [&](const char* name) { return findChild<TToolBand*>(QString::fromLatin1(name)); };
    props.Add(band("tlbMain"), "Left");
    props.Add(band("tlbMain"), "Top");
    props.Add(band("tlbEdit"), "Left");
    props.Add(band("tlbEdit"), "Top");
    props.Add(m_documentCommands->OpenDialog(), "InitialDir");
    props.Add(m_documentCommands->SaveDialog(), "InitialDir");
    props.Add(m_controlBar1, "Visible", "View", "ToolBar");
    props.Add(m_statusBar, "Visible", "View", "StatusBar");
    props.Add(band("tlbMemo"), "Left");
    props.Add(band("tlbMemo"), "Top");
    props.Add(band("tlbKeyWord"), "Left");
    props.Add(band("tlbKeyWord"), "Top");
    // The checked state of these commands is written back and restored with the other properties.
    for (TCommandName name : {Cmd::ViewManager, Cmd::ViewToolBar, Cmd::ViewStatusBar, Cmd::ViewHint, Cmd::MemoWithFileSave})
        props.Add(Command(name), "Checked");
    m_iniSaveProps1->OnAfterSave = [this](TCustomSaveProps*) { IniSaveProps1AfterSave(); };
    m_iniSaveProps1->OnAutoSaveError = [this](const QString& message) { m_dialogs.ShowError(message); };
    // A settings file that cannot be read or written is reported once and
    // never stops the program.
    m_iniSaveProps1->OnFileError = [this](const QString& message) { m_dialogs.ShowError(message); };
    // Loading is guarded, so an unreadable file shows its message and the design values stay. The
    // bands are laid out afterwards from the restored positions.
    RunGuarded(m_dialogs, [this] { m_iniSaveProps1->Loaded(); });
    m_controlBar1->Arrange();
}

void TfrmMain::FormCreate()
{
    // Asks Qt for an unused event type number; the window uses it to post and recognise its own
    // event.
    m_fixMenuMessageId = QEvent::registerEventType();
    // Each step on its own: a failing one shows its message and the others
    // still run, its part keeping the design values.
    RunGuarded(m_dialogs, [this] { SetHelpFile(this, TAppFiles::Locate(HelpFileName())); });
    RunGuarded(m_dialogs, [this] { RestoreDialogFolders(); });
    RunGuarded(m_dialogs, [this] { Command(Cmd::ViewManager)->setChecked(ManagerShownSetting()); });
    RunGuarded(m_dialogs, [this] {
        // Defaults to shown. Only the low byte counts, so a stored 256 reads as off.
        m_hints->SetShowHints((m_iniSaveProps1->ReadIntegerOr(QStringLiteral("ViewHint"), QStringLiteral("Checked"), 1) & 0xFF) != 0);
    });
    RunGuarded(m_dialogs, [this] { RestoreEditorFont(); });
}

bool TfrmMain::ManagerShownSetting()
{
    return (m_iniSaveProps1->ReadIntegerOr(ViewSection, QStringLiteral("Manager"), 1) & 0xFF) != 0;
}

void TfrmMain::RestoreDialogFolders()
{
    // The trailing slash makes the dialogs start inside the files folder.
    const QString filesFolder = TAppFiles::FilesFolder() + u'/';
    for (TFileDialog* dialog : {m_documentCommands->OpenDialog(), m_documentCommands->SaveDialog()}) {
        const QString saved = m_iniSaveProps1->ReadString(dialog->objectName(), QStringLiteral("InitialDir"));
        // An empty or vanished saved folder makes the dialog start in the files folder instead.
        if (saved.isEmpty() || !QDir(saved).exists())
            dialog->StartInOwnFolder(filesFolder);
    }
}

void TfrmMain::RestoreEditorFont()
{
    TEditorFont& editorFont = m_viewCommands->EditorFont();
    const QString name = m_iniSaveProps1->ReadString(ViewSection, QStringLiteral("EditorFont.Name"));
    // An empty name keeps the default family.
    if (!name.isEmpty())
        editorFont.font.setFamily(name);
    // The colour is read only when its key exists, so a missing key keeps the default colour.
    if (m_iniSaveProps1->ValueExists(ViewSection, QStringLiteral("EditorFont.Color")))
        editorFont.color = ColorFromValue(m_iniSaveProps1->ReadInteger(ViewSection, QStringLiteral("EditorFont.Color")));
    const int size = m_iniSaveProps1->ReadInteger(ViewSection, QStringLiteral("EditorFont.Size"));
    // A size of zero or less, which a missing value or a saved pixel-sized font gives, keeps the
    // default size.
    if (size > 0)
        editorFont.font.setPointSize(size);
    ApplyStyleBits(editorFont.font, m_iniSaveProps1->ReadInteger(ViewSection, QStringLiteral("EditorFont.Style")) & 0xFF);
}

void TfrmMain::SetManager(TfrmManager* manager)
{
    m_manager = manager;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Runs on the first show only, and only once SetManager has been called, because the manager
    // is created after this window.
    if (m_firstShowDone || !m_manager)
        return;
    m_firstShowDone = true;
    RunGuarded(m_dialogs, [this] {
        m_manager->setVisible(ManagerShownSetting());
    });
}

bool TfrmMain::CloseQuery()
{
    // When the manager refuses to close the document, the window stays open and no exit settings
    // are written.
    if (m_manager && !m_manager->CloseDocument())
        return false;
    WriteExitSettings();
    return true;
}

void TfrmMain::WriteExitSettings()
{
    m_iniSaveProps1->WriteInteger(ViewSection, QStringLiteral("Manager"), Command(Cmd::ViewManager)->isChecked() ? 1 : 0);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // An exception inside CloseQuery leaves mayClose false, so the window stays open.
    RunGuarded(m_dialogs, [&] { mayClose = CloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Closed is emitted only once the close is accepted.
    emit Closed();
}

void TfrmMain::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    CloseHelp();
    RunGuarded(m_dialogs, [this] { m_iniSaveProps1->Save(); });
}

void TfrmMain::IniSaveProps1AfterSave()
{
    const TEditorFont& editorFont = EditorFont();
    // Written as -1 first, then replaced by the tag of a site holding exactly one client; if
    // several do, the last one wins.
    m_iniSaveProps1->WriteInteger(ManagerSection, QStringLiteral("DockStatus"), -1);
    for (TResizeDockSite* site : m_dockSites) {
        if (site->DockClientCount() == 1) {
            m_iniSaveProps1->WriteInteger(ManagerSection, QStringLiteral("DockStatus"), site->Tag());
            // A hidden manager leaves its site empty: the size it had when
            // last shown is kept, and one never shown in this run leaves the
            // stored size as it is.
            const QSize size = site->LastSize();
            if (size.width() > 0 && size.height() > 0) {
                m_iniSaveProps1->WriteInteger(ManagerSection, QStringLiteral("SiteWidth"), size.width());
                m_iniSaveProps1->WriteInteger(ManagerSection, QStringLiteral("SiteHeight"), size.height());
            }
        }
    }
    m_iniSaveProps1->WriteString(ViewSection, QStringLiteral("EditorFont.Name"), editorFont.font.family());
    m_iniSaveProps1->WriteInteger(ViewSection, QStringLiteral("EditorFont.Color"), ColorValue(editorFont.color));
    // pointSize is -1 for a pixel-sized font; qMax writes 0 instead, which RestoreEditorFont
    // skips.
    m_iniSaveProps1->WriteInteger(ViewSection, QStringLiteral("EditorFont.Size"), qMax(0, editorFont.font.pointSize()));
    m_iniSaveProps1->WriteInteger(ViewSection, QStringLiteral("EditorFont.Style"), StyleBits(editorFont.font));
    m_iniSaveProps1->WriteString(ManagerSection, QStringLiteral("FileName"), DocumentFileName());
}

QString TfrmMain::DocumentFileName() const
{
    return QString::fromStdString(m_document.FileName());
}

void TfrmMain::SetDocumentFileName(const QString& fileName)
{
    // The document is renamed first. The title then uses the last path segment without its final
    // extension: "/x/notes.v1.dat" gives "notes.v1".
    m_document.Rename(fileName.toStdString());
    if (fileName.isEmpty()) {
        setWindowTitle(QStringLiteral("Vellora"));
        return;
    }
    QString name = fileName.section(u'/', -1);
    const int dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    setWindowTitle(QStringLiteral("Vellora - ") + name);
}

void TfrmMain::SyncApplicationTitle()
{
    // Copies the title only when it differs.
    if (m_applicationTitle != windowTitle())
        m_applicationTitle = windowTitle();
}

void TfrmMain::RunCommand(TCommandName name)
{
    m_commands->Run(name.Text());
}

QAction* TfrmMain::Command(TCommandName name)
{
    return m_commands->Action(name.Text());
}

void TfrmMain::RunCommand(const QString& name)
{
    m_commands->Run(name);
}

QAction* TfrmMain::Command(const QString& name)
{
    return m_commands->Action(name);
}

const QList<TToolBand*>& TfrmMain::ToolBands() const
{
    return m_controlBar1->Bands();
}

QList<TfrmMemo*> TfrmMain::MemoWindows() const
{
    QList<TfrmMemo*> memos;
    // Uses creation order and skips any sub-window whose widget is not a memo window.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* memo = qobject_cast<TfrmMemo*>(sub->widget()))
            memos << memo;
    }
    return memos;
}

TfrmMemo* TfrmMain::ActiveMemo() const
{
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    return sub ? qobject_cast<TfrmMemo*>(sub->widget()) : nullptr;
}

TfrmMemo* TfrmMain::NewMemoWindow(const QString& caption, bool withEditorFont)
{
    auto* memo = new TfrmMemo(*this);
    connect(memo, &TfrmMemo::Changed, this, &TfrmMain::MemoChanged);
    // The destroyed signal also reports MemoChanged, so listeners recount after a window goes.
    connect(memo, &QObject::destroyed, this, &TfrmMain::MemoChanged);
    memo->SetMenus(m_editorMenu, m_keywordMenu);
    memo->SetCaption(caption);
    if (withEditorFont)
        memo->SetEditorFont(EditorFont().font, EditorFont().color);
    memo->SetStored(false);
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(memo);
    // Closing the sub-window deletes it together with the memo window inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(OwnIcon(QStringLiteral("memo")));
    sub->resize(277, 207);
    m_commandKeys->ReleaseCommandKeys(sub->systemMenu());
    sub->show();
    m_mdiArea->setActiveSubWindow(sub);
    // Typing goes into the new window's text at once, also when the command
    // came from the floating file manager.
    if (isVisible())
        activateWindow();
    memo->Editor()->setFocus();
    return memo;
}

int TfrmMain::MemoWindowCount() const
{
    return static_cast<int>(MemoWindows().size());
}

// The memo window the document's closing asks next: the current one, or
// the first when none is current.
QMdiSubWindow* TfrmMain::MemoToClose() const
{
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    // When no window is current, value(0) gives the first one, or null when there are none.
    return sub ? sub : m_mdiArea->subWindowList().value(0);
}

const TEditorFont& TfrmMain::EditorFont() const
{
    return m_viewCommands->EditorFont();
}

TPrintHost& TfrmMain::PrintHost()
{
    return *m_printCommands;
}

void TfrmMain::SetPrintDialog(QDialog* printDialog)
{
    m_printCommands->SetPrintDialog(printDialog);
}

bool TfrmMain::SaveDocument()
{
    bool saved = false;
    // A failure is shown by RunGuarded and leaves saved false.
    RunGuarded(m_dialogs, [&] { saved = m_documentCommands->Save(); });
    return saved;
}

void TfrmMain::OpenDocument(const QString& fileName)
{
    RunGuarded(m_dialogs, [&] { m_documentCommands->OpenFile(fileName); });
}

bool TfrmMain::SaveMemo(TfrmMemo& memo)
{
    bool saved = false;
    RunGuarded(m_dialogs, [&] { saved = m_memoCommands->Save(memo); });
    return saved;
}

bool TfrmMain::AskSaveActiveMemo()
{
    QMdiSubWindow* sub = MemoToClose();
    // The window is made current so the user can see which memo is being asked about. With no memo
    // window, the answer is true.
    m_mdiArea->setActiveSubWindow(sub);
    auto* memo = sub ? qobject_cast<TfrmMemo*>(sub->widget()) : nullptr;
    return !memo || memo->AskSave();
}

void TfrmMain::CloseActiveMemo()
{
    QMdiSubWindow* sub = MemoToClose();
    if (!sub)
        return;
    sub->close();
    // Let the window go before the next one is asked.
    delete sub;
}

bool TfrmMain::ClosingDocument() const
{
    // Without a manager, the document is never counted as closing.
    return m_manager && m_manager->ClosingDocument();
}
