#pragma once
// Recovery of unsaved work. While the program runs, what is not saved (the
// document's changes since its last save, every memo window with unsaved
// edits) is journaled about a second after it changes, on a thread of its
// own. The journal goes when nothing is left unsaved and at a normal end; a
// program that did not end normally leaves it, and the next start offers
// it back: the document reopened with its unsaved changes, the memo
// windows as they were. Nothing reaches the document's file until the user
// saves. Saves that write a file over in place keep the copy of its old
// content in the "backup" folder beside the journals.

#include "app/JournalFolder.h"
#include "app/JournalWriter.h"

#include <QObject>
#include <QTimer>
#include <optional>

class TDialogs;
class TMemoFile;
class TMemoFrame;
class TfrmMemo;
struct TJournalWindow;

class TRecovery : public QObject {
    Q_OBJECT
public:
    TRecovery(TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame, const QString& folder);
    // A normal end: the journal is removed, unless KeepForNextStart said otherwise.
    ~TRecovery() override;

    // Something that may be unsaved changed: the journal follows within
    // about a second. Costs the caller nothing more than a timer's start.
    void Changed();
    // Idle work: notices a change of the document.
    void Watch();
    // The session ends without questions: the journal is written now and
    // stays for the next start.
    void KeepForNextStart();
    // At start: asks about each journal left by a program that did not end
    // normally, and restores or sets aside each.
    void OfferLeftJournals();
    // At start: says where the copies of old content are that saves
    // written in place left when they did not end (see TBackupCopy).
    void ReportLeftCopies();

    // The journal as it would be written now.
    TRecoveryJournal Snapshot() const;
    // Writes the journal now, on the caller's thread.
    void Flush();
    // This program's journal; empty until something unsaved was journaled.
    QString JournalPath() const;
    const TJournalFolder& Folder() const { return m_folder; }

private:
    void WriteNow();
    void ReportWriteError(const QString& message);
    void OfferOne(TJournalFolder::TLock& orphan);
    enum class TRestored { All, WindowsOnly, Nothing };
    TRestored Restore(const TRecoveryJournal& journal);
    // Reopens the document and replays its changes; why they could not be
    // replayed (the file changed since, or cannot be read), else empty.
    QString ReplayDocument(const TRecoveryJournal& journal);
    QString MergeIntoChangedFile(const TRecoveryJournal& journal);
    void ReopenWindow(const TJournalWindow& saved);

    TDialogs& m_dialogs;
    TMemoFile& m_document;
    TMemoFrame& m_frame;
    TJournalFolder m_folder;
    TJournalWriter m_writer;
    std::optional<TJournalFolder::TLock> m_journal;
    QTimer m_timer;
    quint64 m_documentChanges = 0;
    bool m_keep = false;
    bool m_errorShown = false;
};
