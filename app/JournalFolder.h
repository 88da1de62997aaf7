#pragma once
// The folder that keeps the recovery journals: one journal per running
// program, "<id>.journal", beside "<id>.lock", which the program holds
// locked for as long as it runs. A journal whose lock can be taken was left
// by a program that ended without cleaning up: only such a journal is
// offered back. Journals the user declined go to "discarded/" and are
// removed after seven days.

#include <QString>
#include <memory>
#include <vector>

class TFileDescriptor;

class TJournalFolder {
public:
    // The lock of one journal, held until destroyed.
    class TLock {
    public:
        TLock(TLock&&) noexcept;
        TLock& operator=(TLock&&) noexcept;
        ~TLock();
        const QString& JournalPath() const { return m_journalPath; }
        // Removes the journal and its lock file.
        void RemoveJournal();

    private:
        friend class TJournalFolder;
        TLock(QString journalPath, QString lockPath, std::unique_ptr<TFileDescriptor> fd);
        QString m_journalPath;
        QString m_lockPath;
        std::unique_ptr<TFileDescriptor> m_fd;
    };

    // The folder for the settings file given: the per-user state folder
    // ($XDG_STATE_HOME/vellora, else ~/.local/state/vellora) when the
    // settings live in the per-user configuration folder, else "recovery"
    // beside the settings file (a portable copy keeps everything together)
    // unless the user may not write there.
    static QString ForSettingsFile(const QString& iniFileName);

    explicit TJournalFolder(QString folder);
    const QString& Folder() const { return m_folder; }

    // A new journal of this program, its lock taken; the folder is made
    // (readable by its owner only) when missing. Raises when it cannot be.
    TLock NewJournal();
    // The journals no running program holds, oldest first, each locked
    // now so that no other program starting at the same time takes it too.
    std::vector<TLock> Orphans() const;
    // Moves the journal to "discarded/" (removing its lock file) and
    // removes discarded journals older than seven days.
    void Discard(TLock& orphan) const;
    void PruneDiscarded() const;

private:
    static std::unique_ptr<TFileDescriptor> TryLock(const QString& lockPath);
    QString m_folder;
};
