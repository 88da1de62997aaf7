/*
 * Carries out the new, open, save and save-as commands, using an open dialog and a save dialog.
 * Opening first asks the manager to close the current document, and then refreshes the manager's
 * list. The path comes either from the open dialog or from a given file. Saving writes behind a
 * busy notice, in a loop that offers a retry when another writer holds the lock and asks before
 * overwriting a file changed on disk. A save merged with another program's changes refreshes the
 * lists, releases memos that are gone and reports any conflicts.
 */
#include "app/DocumentController.h"

#include "app/BusyNotice.h"
#include "app/DocumentWatcher.h"
#include "app/Commands.h"
#include "app/FileDialog.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "app/MemoFrame.h"
#include "app/StatusBar.h"
#include "controls/Dialogs.h"
#include "manager/Manager.h"
#include "store/DocumentLock.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QFileInfo>

namespace {
const QString DocumentFilter = QStringLiteral("Velloraファイル (*.vlr)|*.vlr|すべてのファイル (*.*)|*.*");
// How long a save waits for another writer's lock before it asks.
constexpr std::chrono::milliseconds LockPatience(2000);

// Only the save dialog gets the vlr default extension and asks before replacing a file; both
// dialogs share the filter.
TFileDialogRequest DocumentDialogDesign(bool forSaving)
{
    TFileDialogRequest design;
    design.filter = DocumentFilter;
    if (forSaving) {
        design.defaultExt = QStringLiteral("vlr");
        design.overwritePrompt = true;
    }
    return design;
}
}  // namespace

TDocumentController::TDocumentController(TCommands& commands, TDialogs& dialogs, TMemoFile& document,
                                         TMemoFrame& frame, TStatusBar& statusBar, QObject* owner)
    : m_commands(commands), m_dialogs(dialogs), m_document(document), m_frame(frame), m_statusBar(statusBar),
      m_openDialog1(new TFileDialog(QStringLiteral("OpenDialog1"), DocumentDialogDesign(false), owner)),
      m_saveDialog1(new TFileDialog(QStringLiteral("SaveDialog1"), DocumentDialogDesign(true), owner))
{
    Bind();
}

void TDocumentController::Bind()
{
    m_commands.SetHandler(Cmd::FileNew1, [this] { FileNew1Execute(); });
    m_commands.SetHandler(Cmd::FileOpen1, [this] { FileOpen1Execute(); });
    m_commands.SetHandler(Cmd::FileSave1, [this] { Save(); });
    m_commands.SetHandler(Cmd::FileSaveAs1, [this] { SaveAs(); });
}

void TDocumentController::FileNew1Execute()
{
    // When CloseDocument returns false, the shown name stays as it was.
    if (m_frame.Manager()->CloseDocument())
        m_frame.SetDocumentFileName(QString());
}

void TDocumentController::FileOpen1Execute()
{
    // value(0) gives an empty path when the dialog returns nothing, and OpenAfterClosing treats
    // that as no choice.
    OpenAfterClosing([this] { return m_openDialog1->Open(m_dialogs).value(0); });
}

void TDocumentController::OpenFile(const QString& path)
{
    // The path is made absolute before opening, so a relative name such as notes.vlr is stored
    // with its full folder.
    OpenAfterClosing([&path] { return QFileInfo(path).absoluteFilePath(); });
}

void TDocumentController::OpenAfterClosing(const std::function<QString()>& choose)
{
    TfrmManager* manager = m_frame.Manager();
    // choose runs only after a successful close, so the dialog never appears while the old
    // document is still open.
    if (manager->CloseDocument()) {
        const QString chosen = choose();
        // The document is empty now: its old name must not be written over
        // by the next save.
        if (chosen.isEmpty())
            m_frame.SetDocumentFileName(QString());
        else
            OpenChosen(chosen);
    }
    // This runs after a refused close, an empty choice or a successful open. An exception from
    // OpenChosen goes past it to the caller.
    manager->RefreshList();
}

void TDocumentController::OpenChosen(const QString& path)
{
    try {
        m_document.Open(path.toStdString(), TInputFile::Kinds::RegularOnly);
    } catch (...) {
        // A failed open clears the shown name, and the exception then goes on to the caller.
        m_frame.SetDocumentFileName(QString());
        throw;
    }
    m_frame.SetDocumentFileName(path);
    // Only a successful open changes the folder the dialog remembers.
    m_openDialog1->RememberFolder(path);
}

bool TDocumentController::WriteDocument(const QString& fileName)
{
    // The first try asks about a changed file. Only after the user agrees does a later try pass
    // Overwrite.
    TMemoFile::OnChange onChange = TMemoFile::OnChange::Ask;
    for (;;) {
        TMemoFile::SaveResult result = TMemoFile::SaveResult::Saved;
        try {
            // The notice is a temporary, so its destructor puts back the status text and cursor at
            // the end of this statement, before any question is shown.
            TBusyNotice(m_statusBar, QStringLiteral("保存しています...")).Run([&] {
                result = m_document.SaveAs(fileName.toStdString(), onChange, LockPatience);
            });
        } catch (const EDocumentBusy& busy) {
            if (!AskRetryBusyDocument(busy))
                return false;
            // A retry keeps the current onChange, so an overwrite the user already agreed to stays
            // agreed.
            continue;
        }
        if (result == TMemoFile::SaveResult::Saved)
            return true;
        if (result == TMemoFile::SaveResult::Merged) {
            ShowMerge();
            return true;
        }
        // Any other result means the file changed on disk. No ends the save with false, and Yes
        // repeats the write with Overwrite.
        if (!AskOverwriteChangedFile(fileName))
            return false;
        onChange = TMemoFile::OnChange::Overwrite;
    }
}

// The other writer's memos are in the document now: the lists show them,
// and a memo window whose memo they renamed or deleted keeps its text as
// an unsaved memo.
void TDocumentController::ShowMerge()
{
    if (TfrmManager* manager = m_frame.Manager())
        manager->RefreshList();
    ReleaseMissingMemos(m_frame, m_document);
    const std::vector<std::string>& conflicts = m_document.LastMerge().conflictTitles;
    // Without conflicts, only the status bar tells of the merge. With conflicts, a message lists
    // their titles.
    if (conflicts.empty()) {
        m_statusBar.SetPanelText(0, QStringLiteral("他のプログラムによる変更と合わせて保存しました"));
        return;
    }
    m_dialogs.MessageBox(QStringLiteral("Vellora"), ConflictMessage(conflicts), TMsgIcon::Information, TMsgButton::Ok);
}

QString TDocumentController::ConflictMessage(const std::vector<std::string>& titles)
{
    // Example: with 13 titles, the first 10 are listed and the last line gives the remaining count
    // of 3.
    constexpr std::size_t Shown = 10;
    QString text = QStringLiteral("他のプログラムでも変更されていたメモがあります。 相手の内容を次のタイトルで残しました:");
    for (std::size_t i = 0; i < titles.size() && i < Shown; ++i)
        text += u'\n' + FromDocument(titles[i]);
    if (titles.size() > Shown)
        text += QStringLiteral("\n…ほか %1 件").arg(titles.size() - Shown);
    return text;
}

bool TDocumentController::AskOverwriteChangedFile(const QString& fileName)
{
    const TMsgButton answer = m_dialogs.MessageBox(
        QStringLiteral("Vellora"), u'"' + fileName + QStringLiteral("\" は他のプログラムによって変更されています。 上書きしますか？"),
        TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No);
    return answer == TMsgButton::Yes;
}

bool TDocumentController::AskRetryBusyDocument(const EDocumentBusy& busy)
{
    const TMsgButton answer = m_dialogs.MessageBox(
        QStringLiteral("Vellora"), QString::fromStdString(busy.Message()) + QStringLiteral("\n\nもう一度保存しますか？"),
        TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No);
    return answer == TMsgButton::Yes;
}

bool TDocumentController::Save()
{
    // A document that has no file name yet is saved through the save dialog.
    if (m_document.FileName().empty())
        return SaveAs();
    // A No leaves the document modified: whatever asked for the save sees it undone.
    return WriteDocument(QString::fromStdString(m_document.FileName()));
}

bool TDocumentController::SaveAs()
{
    const QString path = m_saveDialog1->Save(m_dialogs);
    // An empty path from the dialog means nothing was chosen, so nothing is written.
    if (path.isEmpty())
        return false;
    // The save dialog has asked about replacing an existing file; the
    // document's own file, changed by another program, is asked about as
    // a save asks.
    if (!WriteDocument(path))
        return false;
    // The name and the remembered folder change only after a successful write, so a refused or
    // failed save keeps the old name.
    m_frame.SetDocumentFileName(path);
    m_saveDialog1->RememberFolder(path);
    return true;
}
