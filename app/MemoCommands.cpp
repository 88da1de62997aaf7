// The memo commands and the keyword commands of the active memo window,
// with their enabling rules.
#include "app/Main.h"

#include "app/CommandIcons.h"
#include "app/CommandKeys.h"
#include "app/Commands.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "controls/Dialogs.h"
#include "manager/Manager.h"
#include "store/Cp932Codec.h"
#include "store/KeywordText.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/TextForms.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

// The enabling rules set here are evaluated when m_commands->UpdateAll runs on the idle update.
void TfrmMain::BindMemoCommands()
{
    m_commands->SetHandler(Cmd::MemoNew, [this] { MemoNewExecute(); });
    m_commands->SetHandler(Cmd::MemoClose, [this] { MemoCloseExecute(); });
    m_commands->SetHandler(Cmd::MemoOpen, [this] { MemoOpenExecute(); });
    m_commands->SetHandler(Cmd::MemoSave, [this] { MemoSaveExecute(); });
    m_commands->SetHandler(Cmd::MemoSaveAs, [this] { MemoSaveAsExecute(); });
    m_commands->SetHandler(Cmd::MemoDelete, [this] { MemoDeleteExecute(); });
    m_commands->SetHandler(Cmd::MemoRename, [this] { MemoRenameExecute(); });
    m_commands->SetHandler(Cmd::MemoWithFileSave, [this] { MemoWithFileSaveExecute(); });

    // Close, save, save-as, export and new-keyword depend only on there being an active memo
    // window.
    const auto memoActive = [this] { return ActiveMemo() != nullptr; };
    // Open and delete: a result on the search page or a memo on the list
    // page; on any other page the state stays as it was.
    const auto memoActionsUpdate1 = [this] {
        QAction* open = Command(Cmd::MemoOpen);
        // Returning the action's current state leaves it unchanged; MemoDelete reads the MemoOpen
        // action too, so the two move together.
        if (!m_manager)
            return open->isEnabled();
        switch (m_manager->ActivePage()) {
        case TfrmManager::SearchPage: return m_manager->ResultList()->currentItem() != nullptr;
        case TfrmManager::ListPage: return m_manager->MemoList()->selectionModel()->hasSelection();
        default: return open->isEnabled();
        }
    };
    m_commands->SetEnabling(Cmd::MemoOpen, memoActionsUpdate1);
    m_commands->SetEnabling(Cmd::MemoDelete, memoActionsUpdate1);
    for (TCommandName name : {Cmd::MemoClose, Cmd::MemoSave, Cmd::MemoSaveAs, Cmd::MemoExportToTextFile, Cmd::KeywordNew})
        m_commands->SetEnabling(name, memoActive);
    m_commands->SetEnabling(Cmd::MemoRename, [this] {
        // Renaming needs the list page with a selection; the search page gives no rename.
        return m_manager && m_manager->ActivePage() == TfrmManager::ListPage && m_manager->MemoList()->selectionModel()->hasSelection();
    });
}

void TfrmMain::MemoNewExecute()
{
    // The number only makes the caption distinct; the title stays empty, so the first save goes to
    // save-as.
    NewMemoWindow(QStringLiteral("無題 - %1").arg(NextUntitledNumber()), true);
}

TfrmMemo* TfrmMain::NewMemoWindow(const QString& caption, bool withEditorFont)
{
    // The main window is the memo's host; the sub-window deletes itself on close, and the memo
    // with it as its child.
    auto* memo = new TfrmMemo(*this);
    memo->SetMenus(m_editorMenu, m_keywordMenu);
    memo->SetCaption(caption);
    if (withEditorFont)
        memo->SetEditorFont(m_editorFont.font, m_editorFont.color);
    // Not stored until opened or saved; MemoOpenExecute sets it true after loading.
    memo->SetStored(false);
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(memo);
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


bool TfrmMain::MemoWithFileSaveChecked() const
{
    return m_commands->Action(Cmd::MemoWithFileSave)->isChecked();
}

void TfrmMain::MemoOpenExecute()
{
    const QString title = m_manager->GetSelectedTitle();
    std::string rowName = m_manager->SelectedRowName();
    // The memo is read before any window exists, so a failing read leaves no empty window behind.
    const MemoRecord memo = ReadMemo(m_document.Store(), rowName);
    TfrmMemo* window = NewMemoWindow(title, true);
    // The row name's bytes become the document title, which later saves write back under.
    window->SetTitle(title, std::move(rowName));
    QStringList keywords;
    for (const std::string& keyword : memo.Keywords)
        keywords << FromDocument(keyword);
    window->SetKeywords(keywords);
    // SetText clears the modified flag, so a freshly opened memo counts as unmodified.
    window->SetText(EditorText(memo.Text));
    window->SetStored(true);
}

// Everything is converted before anything is written: a character the
// document cannot hold refuses the whole memo.
MemoRecord TfrmMain::ActiveMemoRecord(std::string documentTitle) const
{
    // Runs only from commands enabled with an active memo, so the window is not checked for null.
    TfrmMemo* window = ActiveMemo();
    MemoRecord memo;
    memo.Title = std::move(documentTitle);
    for (const QString& keyword : window->Keywords())
        memo.Keywords.push_back(ToDocument(keyword));
    memo.Text = DocumentText(window->Editor()->toPlainText());
    return memo;
}

void TfrmMain::StoreActiveMemo(const MemoRecord& memo)
{
    // If WriteMemo throws, the memo window keeps its modified flag and stored state.
    WriteMemo(m_document.Store(), memo, TodaySerial());
    m_document.SetModified(true);
    TfrmMemo* window = ActiveMemo();
    window->SetModified(false);
    window->SetStored(true);
}

void TfrmMain::MemoSaveExecute()
{
    TfrmMemo* window = ActiveMemo();
    // An untitled memo has no row yet, so saving means naming it.
    if (window->Title().isEmpty()) {
        MemoSaveAsExecute();
        return;
    }
    StoreActiveMemo(ActiveMemoRecord(window->DocumentTitle()));
    if (MemoWithFileSaveChecked())
        SaveDocument();
    m_manager->RefreshList();
}

void TfrmMain::MemoSaveAsExecute()
{
    TfrmMemo* window = ActiveMemo();
    // Cancel gives the default text back, which counts as typed.
    const QString title = m_dialogs.InputBox(QStringLiteral("メモの保存"), QStringLiteral("タイトルを入力してください｡"),
                                             window->Title());
    // An empty title stores nothing.
    if (title.isEmpty())
        return;
    // Conversion comes before the existence check, so a character the document cannot hold throws
    // before any row is added.
    const MemoRecord memo = ActiveMemoRecord(ToDocument(title));
    TQuorvexDataAccessSystem& store = m_document.Store();
    if (MemoTitleExists(store, memo.Title)) {
        m_dialogs.MessageBox(QStringLiteral("Vellora"), u'"' + title + QStringLiteral("\" は既に登録されています。"),
                             TMsgIcon::Warning, TMsgButton::Ok | TMsgButton::Cancel);
        return;
    }
    // The row is added first and then filled; on failure it is deleted again and the exception
    // passed on, so no empty memo remains.
    AddMemoRow(store, memo.Title);
    try {
        StoreActiveMemo(memo);
    } catch (...) {
        DeleteMemo(store, memo.Title);
        throw;
    }
    if (MemoWithFileSaveChecked())
        SaveDocument();
    // The window takes the new title only after storing succeeded.
    window->SetTitle(title, memo.Title);
    m_manager->RefreshList();
}

void TfrmMain::MemoDeleteExecute()
{
    // Deletes with no question; the document is marked modified.
    DeleteMemo(m_document.Store(), m_manager->SelectedRowName());
    m_document.SetModified(true);
    if (MemoWithFileSaveChecked())
        SaveDocument();
    m_manager->RefreshList();
}

void TfrmMain::MemoRenameExecute()
{
    QString title;
    // InputQuery returns false on cancel.
    if (!m_dialogs.InputQuery(QStringLiteral("タイトルの変更"), QStringLiteral("新しいタイトルを入力して下さい"), title))
        return;
    if (title.isEmpty()) {
        m_dialogs.MessageBox(QStringLiteral("Vellora"), QStringLiteral("空の文字列は無効です"), TMsgIcon::Warning,
                             TMsgButton::Ok);
        return;
    }
    // The list is refreshed only when the rename succeeded.
    if (m_manager->RenameMemo(m_manager->GetSelectedTitle(), title))
        m_manager->RefreshList();
}

void TfrmMain::MemoWithFileSaveExecute()
{
    // The command's check has been toggled already.
    if (MemoWithFileSaveChecked())
        SaveDocument();
}

void TfrmMain::MemoCloseExecute()
{
    // Closing the sub-window raises the memo's closeEvent and its save question.
    if (QMdiSubWindow* sub = m_mdiArea->currentSubWindow())
        sub->close();
}

void TfrmMain::BindKeywordCommands()
{
    // Wraps a memo member into a handler that does nothing when no memo is active.
    const auto onActive = [this](void (TfrmMemo::*operation)()) {
        return [this, operation] {
            if (TfrmMemo* memo = ActiveMemo())
                (memo->*operation)();
        };
    };
    m_commands->SetHandler(Cmd::KeywordNew, onActive(&TfrmMemo::KeywordNewExecute));
    m_commands->SetHandler(Cmd::KeywordPaste, onActive(&TfrmMemo::KeywordPasteExecute));
    m_commands->SetHandler(Cmd::KeywordDelete, onActive(&TfrmMemo::KeywordDeleteExecute));
    m_commands->SetHandler(Cmd::EditSendKeyWord, onActive(&TfrmMemo::EditSendKeywordExecute));

    m_commands->SetEnabling(Cmd::KeywordPaste, [this] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // Paste needs clipboard data that holds text.
        return ActiveMemo() && data && data->hasText();
    });
    m_commands->SetEnabling(Cmd::KeywordDelete, [this] {
        TfrmMemo* memo = ActiveMemo();
        return memo && !memo->KeywordList()->selectedItems().isEmpty();
    });
    m_commands->SetEnabling(Cmd::EditSendKeyWord, [this] {
        TfrmMemo* memo = ActiveMemo();
        return memo && memo->Editor()->textCursor().hasSelection();
    });
}
