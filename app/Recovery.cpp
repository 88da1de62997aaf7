/*
 * Keeps a recovery journal of unsaved work and offers journals left by earlier runs. Changes start
 * a one-second single-shot timer. When it fires, a snapshot of the document's unsaved operations,
 * its touched base memos and each modified memo window is posted to a background writer. At start,
 * leftover journals are decoded and, if the user agrees, replayed onto the document (merged when
 * the file has changed meanwhile), and their windows are reopened. Flush must run before an old
 * journal is removed, so the restored work is on disk first.
 */
#include "app/Recovery.h"

#include "app/DocumentController.h"
#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "manager/Manager.h"
#include "store/BackupCopy.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/MemoFile.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {
// Soon enough that a lost display loses at most a second or two of typing,
// seldom enough that a fast typist does not make the disk busy.
constexpr int JournalDelayMs = 1000;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

TJournalWindow JournalWindow(const TfrmMemo& window)
{
    TJournalWindow saved;
    saved.caption = Utf8(window.Caption());
    saved.title = Utf8(window.Title());
    saved.documentTitle = window.DocumentTitle();
    saved.stored = window.Stored();
    for (const QString& keyword : window.Keywords())
        saved.keywords.push_back(Utf8(keyword));
    saved.text = Utf8(window.Editor()->toPlainText());
    return saved;
}
}  // namespace

TRecovery::TRecovery(TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame, const QString& folder)
    : m_dialogs(dialogs), m_document(document), m_frame(frame), m_folder(folder),
      m_writer([this](const std::string& message) {
          // Write errors are queued onto this object, so the message box opens from the event loop
          // and not inside the writer's call.
          QMetaObject::invokeMethod(this, [this, message] { ReportWriteError(FromUtf8(message)); },
                                    Qt::QueuedConnection);
      }),
      m_documentChanges(document.ChangeCount())
{
    // Backup copies of files being saved go into a "backup" subfolder of the recovery folder.
    TBackupCopy::SetFolder(QFile::encodeName(folder + QStringLiteral("/backup")).toStdString());
    m_timer.setSingleShot(true);
    m_timer.setInterval(JournalDelayMs);
    // RunGuarded shows a failure of the write instead of letting it leave the timer's slot.
    connect(&m_timer, &QTimer::timeout, this, [this] { RunGuarded(m_dialogs, [this] { WriteNow(); }); });
}

TRecovery::~TRecovery()
{
    // The writer is stopped first, so no pending write recreates the journal after it is removed.
    m_writer.Cancel();
    if (m_journal && !m_keep)
        m_journal->RemoveJournal();
}

void TRecovery::Changed()
{
    // The timer is not restarted by later changes: changes at 0, 0.5 and 0.9 s give one write at 1
    // s, so steady typing is still journaled every second.
    if (!m_timer.isActive())
        m_timer.start();
}

void TRecovery::Watch()
{
    // Only a new change count counts as a change, so calling Watch repeatedly costs nothing.
    if (m_document.ChangeCount() == m_documentChanges)
        return;
    m_documentChanges = m_document.ChangeCount();
    Changed();
}

TRecoveryJournal TRecovery::Snapshot() const
{
    TRecoveryJournal journal;
    journal.documentFile = m_document.FileName();
    journal.identity = m_document.Identity();
    journal.documentModified = m_document.Modified();
    journal.operations = m_document.UnsavedOperations();
    for (const TMemoChanges::TTouched& touched : m_document.Changes().Touched())
        journal.baseMemos.push_back({touched.baseName, touched.baseCells});
    for (const TfrmMemo* window : m_frame.MemoWindows()) {
        // Unmodified windows are skipped, because their content is already in the document or is
        // empty.
        if (window->Modified())
            journal.windows.push_back(JournalWindow(*window));
    }
    return journal;
}

void TRecovery::WriteNow()
{
    m_timer.stop();
    TRecoveryJournal journal = Snapshot();
    if (!m_journal) {
        // No journal file is made until there is something to keep. Once one exists, even an empty
        // snapshot is written, so the file stops holding changes that were since saved.
        if (journal.Empty())
            return;
        m_journal = m_folder.NewJournal();
    }
    m_writer.Post(QFile::encodeName(m_journal->JournalPath()).toStdString(), std::move(journal));
}

void TRecovery::Flush()
{
    WriteNow();
    m_writer.Flush();
}

void TRecovery::KeepForNextStart()
{
    // The flag is set after the flush, so the destructor leaves the written journal for the next
    // start.
    Flush();
    m_keep = true;
}

QString TRecovery::JournalPath() const
{
    return m_journal ? m_journal->JournalPath() : QString();
}

void TRecovery::ReportWriteError(const QString& message)
{
    // Once a run: the typing goes on, and the file itself is still saved
    // as the user asks.
    if (m_errorShown)
        return;
    m_errorShown = true;
    m_dialogs.ShowError(QStringLiteral("保存されていない変更を復元用に書き込めません。\n") + message);
}

void TRecovery::OfferLeftJournals()
{
    // Each step and each orphan is guarded separately, so one unreadable journal does not stop the
    // others being offered.
    RunGuarded(m_dialogs, [this] { m_folder.PruneDiscarded(); });
    std::vector<TJournalFolder::TLock> orphans;
    RunGuarded(m_dialogs, [&] { orphans = m_folder.Orphans(); });
    for (TJournalFolder::TLock& orphan : orphans)
        RunGuarded(m_dialogs, [&] { OfferOne(orphan); });
}

void TRecovery::ReportLeftCopies()
{
    const std::vector<TBackupCopy::TLeft> left = TBackupCopy::LeftBehind();
    if (left.empty())
        return;
    QString text = QStringLiteral("保存が途中で終わったファイルがあります。 元の内容のコピーが残っています。");
    for (const TBackupCopy::TLeft& copy : left)
        text += QStringLiteral("\n\n") + QFile::decodeName(QByteArray::fromStdString(copy.originalPath)) +
                QStringLiteral("\n元の内容: ") + QFile::decodeName(QByteArray::fromStdString(copy.copyPath));
    m_dialogs.MessageBox(QStringLiteral("Vellora"), text, TMsgIcon::Warning, TMsgButton::Ok);
}

void TRecovery::OfferOne(TJournalFolder::TLock& orphan)
{
    TRecoveryJournal journal;
    try {
        // EJournalVersion is rethrown untouched, so the journal file stays where it is.
        journal = TRecoveryJournal::Decode(ReadWholeFile(QFile::encodeName(orphan.JournalPath()).toStdString()));
    } catch (const EJournalVersion&) {
        // Left for the version that wrote it.
        throw;
    } catch (const Exception& error) {
        // An unreadable journal is set aside before the error is rethrown with its path added, so
        // it is not offered again.
        m_folder.Discard(orphan);
        throw Exception(error.Message() + " (" + Utf8(orphan.JournalPath()) + ")");
    }
    if (journal.Empty()) {
        // An empty journal holds nothing to restore and is removed without asking.
        orphan.RemoveJournal();
        return;
    }
    const TMsgButton answer = m_dialogs.MessageBox(
        QStringLiteral("Vellora"), QStringLiteral("前回は保存されていない変更を残したまま終了しました。 復元しますか？"),
        TMsgIcon::Question, TMsgButton::Yes | TMsgButton::No);
    if (answer != TMsgButton::Yes) {
        // A refusal sets the journal aside rather than deleting it.
        m_folder.Discard(orphan);
        return;
    }
    const TRestored restored = Restore(journal);
    // This program's own journal holds what was restored before the old one goes.
    Flush();
    switch (restored) {
    case TRestored::All: orphan.RemoveJournal(); break;
    // The changes not replayed stay aside where a refusal puts them.
    case TRestored::WindowsOnly: m_folder.Discard(orphan); break;
    case TRestored::Nothing: break;
    }
}

TRecovery::TRestored TRecovery::Restore(const TRecoveryJournal& journal)
{
    TfrmManager* manager = m_frame.Manager();
    // If the user refuses to close the current document, nothing is restored and the orphan keeps
    // its journal.
    if (manager && !manager->CloseDocument())
        return TRestored::Nothing;
    const QString notReplayed = ReplayDocument(journal);
    // Windows are reopened even when the document changes could not be replayed, so their text is
    // not lost.
    for (const TJournalWindow& saved : journal.windows)
        ReopenWindow(saved);
    if (manager)
        manager->RefreshList();
    if (notReplayed.isEmpty())
        return TRestored::All;
    m_dialogs.MessageBox(QStringLiteral("Vellora"),
                         notReplayed + QStringLiteral(" 文書の保存されていない変更は復元できませんでした。 メモのウィンドウだけを開きます。 "
                                                      "文書の変更は復元用のフォルダーの discarded に残してあります。"),
                         TMsgIcon::Warning, TMsgButton::Ok);
    return TRestored::WindowsOnly;
}

QString TRecovery::ReplayDocument(const TRecoveryJournal& journal)
{
    const QString fileName = FromUtf8(journal.documentFile);
    if (!journal.documentFile.empty() && QFile::exists(fileName)) {
        try {
            m_document.Open(journal.documentFile);
        } catch (const Exception& error) {
            // A failed open leaves no document name shown.
            m_frame.SetDocumentFileName(QString());
            return FromUtf8(error.Message());
        }
        // A merge is needed only when the file on disk differs from the journaled one, the
        // journaled file existed and there are operations to bring over.
        if (!(m_document.Identity() == journal.identity) && journal.identity.Exists() && !journal.operations.empty()) {
            m_frame.SetDocumentFileName(fileName);
            return MergeIntoChangedFile(journal);
        }
    }
    m_frame.SetDocumentFileName(fileName);
    try {
        // The journaled operations are applied in their recorded order; the first failure stops
        // the replay and its message is returned.
        for (const auto& operation : journal.operations)
            m_document.Apply(*operation);
    } catch (const Exception& error) {
        return FromUtf8(error.Message());
    }
    // Replay alone may leave the document unmarked, so the journaled modified flag is set again.
    if (journal.documentModified)
        m_document.SetModified(true);
    return QString();
}

// Another writer saved the file since: the changes merge with theirs as
// a save over it would.
QString TRecovery::MergeIntoChangedFile(const TRecoveryJournal& journal)
{
    TMemoFile::TBaseMemos base;
    // The base memos are the versions the journaled changes started from, so the merge can tell
    // their edits from the other writer's.
    for (const TJournalBaseMemo& memo : journal.baseMemos)
        base.emplace_back(memo.name, memo.cells);
    TMergeOutcome outcome;
    try {
        outcome = m_document.OpenAndMerge(journal.documentFile, journal.operations, base);
    } catch (const Exception& error) {
        return u'"' + FromUtf8(journal.documentFile) + QStringLiteral("\" は前回の終了のあとで他のプログラムによって変更されています。 ") +
               FromUtf8(error.Message());
    }
    // Conflicts are only reported; an empty result still counts as a full restore.
    if (!outcome.conflictTitles.empty())
        m_dialogs.MessageBox(QStringLiteral("Vellora"), TDocumentController::ConflictMessage(outcome.conflictTitles),
                             TMsgIcon::Information, TMsgButton::Ok);
    return QString();
}

// A window stored under a title the document no longer has comes back as
// an untitled memo, so that its text is never dropped; untitled windows get
// this run's numbers.
void TRecovery::ReopenWindow(const TJournalWindow& saved)
{
    // A window can keep its title only if it was stored and that title is still a row of the
    // document.
    const bool fits = saved.stored && FindMemoRow(m_document.Store(), saved.documentTitle) >= 0;
    QString caption = FromUtf8(saved.caption);
    if (!fits) {
        static const QRegularExpression untitled(QStringLiteral("^無題 - \\d+"));
        // Untitled captions are renumbered in this run's sequence. With next number 2, "無題 - 7"
        // becomes "無題 - 2", and a titled caption whose title is gone also becomes "無題 - 2".
        const QString numbered = QStringLiteral("無題 - %1").arg(m_frame.NextUntitledNumber());
        if (untitled.match(caption).hasMatch())
            caption.replace(untitled, numbered);
        else
            caption = numbered;
    }
    TfrmMemo* window = m_frame.NewMemoWindow(caption, true);
    if (fits) {
        window->SetTitle(FromUtf8(saved.title), saved.documentTitle);
        window->SetStored(true);
    }
    QStringList keywords;
    for (const std::string& keyword : saved.keywords)
        keywords << FromUtf8(keyword);
    window->SetKeywords(keywords);
    window->SetText(FromUtf8(saved.text));
    // The window is marked modified, so it is journaled again and still asks to be saved.
    window->SetModified(true);
}
