// The document commands: new, open, save, save as and exit.
#include "app/Main.h"

#include "app/BusyNotice.h"
#include "app/Commands.h"
#include "app/FileDialog.h"
#include "app/StatusBar.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "manager/Manager.h"
#include "store/DocumentLock.h"
#include "store/MemoFile.h"

namespace {
// How long a save waits for another writer's lock before it asks.
constexpr std::chrono::milliseconds LockPatience(2000);
}  // namespace

void TfrmMain::BindDocumentCommands()
{
    m_commands->SetHandler(Cmd::FileNew1, [this] { FileNew1Execute(); });
    m_commands->SetHandler(Cmd::FileOpen1, [this] { FileOpen1Execute(); });
    m_commands->SetHandler(Cmd::FileSave1, [this] { FileSave1Execute(); });
    m_commands->SetHandler(Cmd::FileSaveAs1, [this] { FileSaveAs1Execute(); });
    m_commands->SetHandler(Cmd::FileExit1, [this] { FileExit1Execute(); });
}

void TfrmMain::FileNew1Execute()
{
    if (m_manager->CloseDocument())
        SetDocumentFileName(QString());
}

// The document is empty now: its old name must not be written over by the
// next save.
void TfrmMain::ForgetDocumentName()
{
    SetDocumentFileName(QString());
}

void TfrmMain::FileOpen1Execute()
{
    if (m_manager->CloseDocument()) {
        const QStringList chosen = OpenDialog1->Open(m_dialogs);
        if (chosen.isEmpty()) {
            ForgetDocumentName();
        } else {
            const QString path = chosen.first();
            try {
                m_document.Open(path.toStdString(), TInputFile::Kinds::RegularOnly);
            } catch (...) {
                ForgetDocumentName();
                throw;
            }
            SetDocumentFileName(path);
            OpenDialog1->RememberFolder(path);
        }
    }
    m_manager->RefreshList();
}

// The lock, the check for a change on disk and the write run behind the
// busy notice; the window asks only between tries, holding no lock.
bool TfrmMain::WriteDocument(const QString& fileName)
{
    TMemoFile::OnChange onChange = TMemoFile::OnChange::Ask;
    for (;;) {
        TMemoFile::SaveResult result = TMemoFile::SaveResult::Saved;
        try {
            TBusyNotice(*m_statusBar, QStringLiteral("保存しています...")).Run([&] {
                result = m_document.SaveAs(fileName.toStdString(), onChange, LockPatience);
            });
        } catch (const EDocumentBusy& busy) {
            if (!AskRetryBusyDocument(busy))
                return false;
            continue;
        }
        if (result == TMemoFile::SaveResult::Saved)
            return true;
        if (!AskOverwriteChangedFile(fileName))
            return false;
        onChange = TMemoFile::OnChange::Overwrite;
    }
}

bool TfrmMain::AskOverwriteChangedFile(const QString& fileName)
{
    const TMsgButton answer = m_dialogs.MessageBox(
        QStringLiteral("Vellora"), u'"' + fileName + QStringLiteral("\" は他のプログラムによって変更されています。 上書きしますか？"),
        TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No);
    return answer == TMsgButton::Yes;
}

bool TfrmMain::AskRetryBusyDocument(const EDocumentBusy& busy)
{
    const TMsgButton answer = m_dialogs.MessageBox(
        QStringLiteral("Vellora"), QString::fromStdString(busy.Message()) + QStringLiteral("\n\nもう一度保存しますか？"),
        TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No);
    return answer == TMsgButton::Yes;
}

bool TfrmMain::SaveDocument()
{
    bool saved = false;
    RunGuarded(m_dialogs, [&] { saved = Save(); });
    return saved;
}

bool TfrmMain::Save()
{
    if (m_document.FileName().empty())
        return SaveDocumentAs();
    // A No leaves the document modified: whatever asked for the save sees it undone.
    return WriteDocument(DocumentFileName());
}

bool TfrmMain::SaveDocumentAs()
{
    const QString path = SaveDialog1->Save(m_dialogs);
    if (path.isEmpty())
        return false;
    // The save dialog has asked about replacing an existing file; the
    // document's own file, changed by another program, is asked about as
    // a save asks.
    if (!WriteDocument(path))
        return false;
    SetDocumentFileName(path);
    SaveDialog1->RememberFolder(path);
    return true;
}

void TfrmMain::FileSave1Execute()
{
    Save();
}

void TfrmMain::FileSaveAs1Execute()
{
    SaveDocumentAs();
}

void TfrmMain::FileExit1Execute()
{
    close();
}
