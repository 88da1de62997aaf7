/*
 * Drives the memo and keyword commands from a controller that holds the commands, dialogs,
 * document, frame and document controller; the constructor binds all handlers and enabling rules
 * at once. Saving runs WindowRecord, which checks for NUL and converts, then StoreWindow, which
 * hands a TMemoOperation to the document's Apply, then the optional file save and a list refresh.
 * Deletion also goes through Apply. The frame supplies the active memo, new memo windows and the
 * file manager, which may be absent.
 */
#include "app/MemoController.h"

#include "app/ClipboardText.h"
#include "app/Commands.h"
#include "app/DocumentController.h"
#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "app/MemoText.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "manager/Manager.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/TextForms.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeView>

TMemoController::TMemoController(TCommands& commands, TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame,
                                 TDocumentController& documentCommands)
    : m_commands(commands), m_dialogs(dialogs), m_document(document), m_frame(frame),
      m_documentCommands(documentCommands)
{
    BindMemoCommands();
    BindMemoEnabling();
    BindKeywordCommands();
}

void TMemoController::BindMemoCommands()
{
    // Handlers take a member that returns bool; the result is dropped when the command runs.
    const auto onActive = [this](bool (TMemoController::*operation)(TfrmMemo&)) {
        return [this, operation] {
            if (TfrmMemo* window = m_frame.ActiveMemo())
                (this->*operation)(*window);
        };
    };
    m_commands.SetHandler(Cmd::MemoNew, [this] { MemoNewExecute(); });
    m_commands.SetHandler(Cmd::MemoClose, [this] { MemoCloseExecute(); });
    m_commands.SetHandler(Cmd::MemoOpen, [this] { MemoOpenExecute(); });
    m_commands.SetHandler(Cmd::MemoSave, onActive(&TMemoController::Save));
    m_commands.SetHandler(Cmd::MemoSaveAs, onActive(&TMemoController::SaveAs));
    m_commands.SetHandler(Cmd::MemoDelete, [this] { MemoDeleteExecute(); });
    m_commands.SetHandler(Cmd::MemoRename, [this] { MemoRenameExecute(); });
    // The command's check has been toggled already.
    m_commands.SetHandler(Cmd::MemoWithFileSave, [this] { SaveFileAlong(); });
}

void TMemoController::BindMemoEnabling()
{
    const auto memoActive = [this] { return m_frame.ActiveMemo() != nullptr; };
    // Open and delete: a result on the search page or a memo on the list
    // page; on any other page the state stays as it was.
    const auto memoSelected = [this] {
        const TfrmManager* manager = m_frame.Manager();
        // Read from the MemoOpen action, so delete also falls back to Open's current state.
        const bool unchanged = m_commands.Action(Cmd::MemoOpen)->isEnabled();
        if (!manager)
            return unchanged;
        switch (manager->ActivePage()) {
        case TfrmManager::SearchPage: return manager->ResultList()->currentItem() != nullptr;
        case TfrmManager::ListPage: return manager->MemoList()->selectionModel()->hasSelection();
        default: return unchanged;
        }
    };
    m_commands.SetEnabling(Cmd::MemoOpen, memoSelected);
    // Deleting asks nothing: only a memo the user can see selected in the
    // file manager may go.
    const auto visibleMemoSelected = [this, memoSelected] {
        const TfrmManager* manager = m_frame.Manager();
        // A hidden file manager disables delete even while a memo is selected in it.
        return manager && manager->isVisible() && memoSelected();
    };
    m_commands.SetEnabling(Cmd::MemoDelete, visibleMemoSelected);
    for (TCommandName name : {Cmd::MemoClose, Cmd::MemoSave, Cmd::MemoSaveAs, Cmd::MemoExportToTextFile, Cmd::KeywordNew})
        m_commands.SetEnabling(name, memoActive);
    m_commands.SetEnabling(Cmd::MemoRename, [this] {
        const TfrmManager* manager = m_frame.Manager();
        return manager && manager->ActivePage() == TfrmManager::ListPage &&
               manager->MemoList()->selectionModel()->hasSelection();
    });
}

void TMemoController::MemoNewExecute()
{
    m_frame.NewMemoWindow(QStringLiteral("無題 - %1").arg(m_frame.NextUntitledNumber()), true);
}

bool TMemoController::WithFileSave() const
{
    return m_commands.Action(Cmd::MemoWithFileSave)->isChecked();
}

void TMemoController::SaveFileAlong()
{
    // The document file is saved inside RunGuarded; the memo has already been stored in the
    // document by then.
    if (WithFileSave())
        RunGuarded(m_dialogs, [this] { m_documentCommands.Save(); });
}

void TMemoController::MemoOpenExecute()
{
    TfrmManager* manager = m_frame.Manager();
    const QString title = manager->GetSelectedTitle();
    std::string rowName = manager->SelectedRowName();
    const MemoRecord memo = ReadMemo(m_document.Store(), rowName);
    TfrmMemo* window = m_frame.NewMemoWindow(title, true);
    window->SetTitle(title, std::move(rowName));
    // The whole keyword list is converted in one call.
    window->SetKeywords(FromDocument(memo.Keywords));
    window->SetText(EditorText(memo.Text));
    window->SetStored(true);
}

// Everything is converted before anything is written: a character the
// document cannot hold refuses the whole memo.
MemoRecord TMemoController::WindowRecord(const TfrmMemo& window, std::string documentTitle)
{
    // Checked before converting, so the error can name the memo and the place.
    RefuseNul(window);
    MemoRecord memo;
    memo.Title = std::move(documentTitle);
    memo.Keywords = ToDocument(window.Keywords());
    memo.Text = DocumentText(window.Editor()->toPlainText());
    return memo;
}

// The document file cannot carry a NUL character: it is refused here, with
// the memo and the place named, before anything is stored.
void TMemoController::RefuseNul(const TfrmMemo& window)
{
    const QString caption = window.Caption();
    const auto refuse = [&](const QString& where) {
        throw Exception((QStringLiteral("メモ \"") + caption + QStringLiteral("\" の") + where +
                         QStringLiteral("に NUL 文字 (U+0000) が含まれているため保存できません。"))
                            .toStdString());
    };
    // The first keyword holding a NUL throws; the text is checked only when no keyword does.
    for (const QString& keyword : window.Keywords()) {
        if (keyword.contains(QChar(0)))
            refuse(QStringLiteral("キーワード"));
    }
    const QString text = window.Editor()->toPlainText();
    const qsizetype at = text.indexOf(QChar(0));
    if (at < 0)
        return;
    const qsizetype line = text.left(at).count(u'\n');
    const qsizetype column = at - text.lastIndexOf(u'\n', at - 1);
    refuse(QStringLiteral("本文の %1 行 %2 桁目").arg(line + 1).arg(column));
}

void TMemoController::StoreWindow(TfrmMemo& window, MemoRecord memo, TMemoOperation::Kind kind)
{
    TMemoOperation write;
    write.kind = kind;
    write.memo = std::move(memo);
    write.updateSerial = TodaySerial();
    m_document.Apply(std::move(write));
    // The window's flags change only after Apply returns, so a failing write leaves the memo
    // modified.
    window.SetModified(false);
    window.SetStored(true);
}

bool TMemoController::Save(TfrmMemo& window)
{
    // An untitled memo is saved under a new name, and SaveAs's result is returned.
    if (window.Title().isEmpty())
        return SaveAs(window);
    // Write updates the existing row under the title's document bytes.
    StoreWindow(window, WindowRecord(window, window.DocumentTitle()), TMemoOperation::Kind::Write);
    SaveFileAlong();
    m_frame.Manager()->RefreshList();
    return true;
}

bool TMemoController::SaveAs(TfrmMemo& window)
{
    // Cancel gives the default text back, which counts as typed.
    const QString title = m_dialogs.InputBox(QStringLiteral("メモの保存"), QStringLiteral("タイトルを入力してください｡"),
                                             window.Title());
    // An empty title returns false and stores nothing.
    if (title.isEmpty())
        return false;
    // Converting and the NUL check come before the existence check, so both refuse before any row
    // exists.
    MemoRecord memo = WindowRecord(window, ToDocument(title));
    if (MemoTitleExists(m_document.Store(), memo.Title)) {
        m_dialogs.MessageBox(QStringLiteral("Vellora"), u'"' + title + QStringLiteral("\" は既に登録されています。"),
                             TMsgIcon::Warning, TMsgButton::Ok | TMsgButton::Cancel);
        return false;
    }
    // Copied before the record moves into StoreWindow.
    std::string documentTitle = memo.Title;
    StoreWindow(window, std::move(memo), TMemoOperation::Kind::Add);
    SaveFileAlong();
    // The window takes the new title only after storing succeeded.
    window.SetTitle(title, std::move(documentTitle));
    m_frame.Manager()->RefreshList();
    return true;
}

void TMemoController::MemoDeleteExecute()
{
    TfrmManager* manager = m_frame.Manager();
    // The same visibility rule as the enabling check is applied again here.
    if (!manager || !manager->isVisible())
        return;
    TMemoOperation deletion;
    deletion.kind = TMemoOperation::Kind::Delete;
    // A deletion needs only the row name as the title.
    deletion.memo.Title = manager->SelectedRowName();
    m_document.Apply(std::move(deletion));
    SaveFileAlong();
    manager->RefreshList();
}

void TMemoController::MemoRenameExecute()
{
    QString title;
    if (!m_dialogs.InputQuery(QStringLiteral("タイトルの変更"), QStringLiteral("新しいタイトルを入力して下さい"), title))
        return;
    if (title.isEmpty()) {
        m_dialogs.MessageBox(QStringLiteral("Vellora"), QStringLiteral("空の文字列は無効です"), TMsgIcon::Warning,
                             TMsgButton::Ok);
        return;
    }
    TfrmManager* manager = m_frame.Manager();
    // The list is refreshed only when the rename succeeded.
    if (manager->RenameMemo(manager->GetSelectedTitle(), title))
        manager->RefreshList();
}

void TMemoController::MemoCloseExecute()
{
    // Closes the memo's parent widget rather than the memo widget itself.
    if (TfrmMemo* window = m_frame.ActiveMemo())
        window->parentWidget()->close();
}

void TMemoController::BindKeywordCommands()
{
    const auto onActive = [this](void (TfrmMemo::*operation)()) {
        return [this, operation] {
            if (TfrmMemo* memo = m_frame.ActiveMemo())
                (memo->*operation)();
        };
    };
    m_commands.SetHandler(Cmd::KeywordNew, onActive(&TfrmMemo::KeywordNewExecute));
    m_commands.SetHandler(Cmd::KeywordPaste, onActive(&TfrmMemo::KeywordPasteExecute));
    m_commands.SetHandler(Cmd::KeywordDelete, onActive(&TfrmMemo::KeywordDeleteExecute));
    m_commands.SetHandler(Cmd::EditSendKeyWord, onActive(&TfrmMemo::EditSendKeywordExecute));

    m_commands.SetEnabling(Cmd::KeywordPaste, [this] {
        // Paste needs an active memo and text on the clipboard, as TClipboardText reports it.
        return m_frame.ActiveMemo() && TClipboardText::Instance().HasText();
    });
    m_commands.SetEnabling(Cmd::KeywordDelete, [this] {
        TfrmMemo* memo = m_frame.ActiveMemo();
        return memo && !memo->KeywordList()->selectedItems().isEmpty();
    });
    m_commands.SetEnabling(Cmd::EditSendKeyWord, [this] {
        TfrmMemo* memo = m_frame.ActiveMemo();
        return memo && memo->Editor()->textCursor().hasSelection();
    });
}
