/*
 * Keeps a folder of recovery journals, each paired with a lock file that stays under an exclusive,
 * non-blocking flock for as long as its TLock lives. NewJournal picks a random hexadecimal name
 * and locks its lock file. Orphans locks every journal whose lock no running program holds, so
 * only journals left behind are handed out. Discard moves such a journal into a subfolder with a
 * fresh modification time, and PruneDiscarded later deletes the old ones there. ForSettingsFile
 * only chooses where the folder lives.
 */
#include "app/JournalFolder.h"

#include "store/Exceptions.h"
#include "store/FileDescriptor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

namespace {
const QString JournalSuffix = QStringLiteral(".journal");
const QString LockSuffix = QStringLiteral(".lock");
const QString DiscardedFolder = QStringLiteral("discarded");
constexpr int DiscardedDays = 7;

QString LockPathOf(const QString& journalPath)
{
    // Assumes the path ends in the journal suffix and cuts exactly its length, so "f/3a9.journal"
    // becomes "f/3a9.lock". Paths from NewJournal and from the "*.journal" filter in Orphans
    // always end that way.
    return journalPath.chopped(JournalSuffix.size()) + LockSuffix;
}

void MakePrivateFolder(const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so the owner-only permissions are set
    // again on every call.
    if (!QDir().mkpath(folder))
        throw Exception("フォルダー " + folder.toStdString() + " を作成できません。");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString StateHome()
{
    // An empty or relative value is ignored and only an absolute one is used, as the XDG
    // base-directory rules require.
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/state");
}
}  // namespace

TJournalFolder::TLock::TLock(QString journalPath, QString lockPath, std::unique_ptr<TFileDescriptor> fd)
    : m_journalPath(std::move(journalPath)), m_lockPath(std::move(lockPath)), m_fd(std::move(fd))
{
}

TJournalFolder::TLock::TLock(TLock&&) noexcept = default;
TJournalFolder::TLock& TJournalFolder::TLock::operator=(TLock&&) noexcept = default;
TJournalFolder::TLock::~TLock() = default;

void TJournalFolder::TLock::RemoveJournal()
{
    // The journal goes first while the lock is still held, so no other program's Orphans can list
    // it and take its lock in between.
    QFile::remove(m_journalPath);
    // Removed while still held: a program that opened it meanwhile holds a
    // name nobody else finds.
    QFile::remove(m_lockPath);
}

QString TJournalFolder::ForSettingsFile(const QString& iniFileName)
{
    const QString iniFolder = QFileInfo(iniFileName).absolutePath();
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString beside = iniFolder + QStringLiteral("/recovery");
    // A portable copy's settings file in a folder it may not write (one
    // the user made read-only) keeps the journals per user instead.
    const QFileInfo besideInfo(beside);
    // An existing "recovery" folder must itself be writable; when it is missing, the settings
    // folder must be writable so that it can be made there.
    const bool besideUsable = besideInfo.isDir() ? besideInfo.isWritable() : QFileInfo(iniFolder).isWritable();
    // QFileInfo equality compares the two paths, so settings kept in the per-user configuration
    // folder put their journals in the state folder.
    if (QFileInfo(iniFolder) == QFileInfo(configFolder) || !besideUsable)
        return StateHome() + QStringLiteral("/vellora");
    return beside;
}

TJournalFolder::TJournalFolder(QString folder) : m_folder(std::move(folder)) {}

std::unique_ptr<TFileDescriptor> TJournalFolder::TryLock(const QString& lockPath)
{
    // O_CREAT makes the lock file, owner-only, when it is missing. O_NOFOLLOW refuses a symbolic
    // link at that name, and O_CLOEXEC keeps the descriptor out of child processes.
    auto fd = std::make_unique<TFileDescriptor>(
        ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    // LOCK_NB fails at once instead of waiting when another open file holds the lock; the lock
    // lasts as long as the returned descriptor.
    if (!fd->Valid() || ::flock(fd->Get(), LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return fd;
}

TJournalFolder::TLock TJournalFolder::NewJournal()
{
    MakePrivateFolder(m_folder);
    // Up to sixteen random names are tried. A name whose journal or lock file already exists is
    // skipped, so a new journal never reuses one left behind.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString id = QString::number(QRandomGenerator::global()->generate64(), 16);
        const QString journal = QDir(m_folder).filePath(id + JournalSuffix);
        const QString lock = LockPathOf(journal);
        if (QFileInfo::exists(journal) || QFileInfo::exists(lock))
            continue;
        if (auto fd = TryLock(lock))
            return TLock(journal, lock, std::move(fd));
    }
    // Reached only when all sixteen names were taken or could not be locked.
    throw Exception("フォルダー " + m_folder.toStdString() + " に復元データを作成できません: " + std::strerror(errno));
}

std::vector<TJournalFolder::TLock> TJournalFolder::Orphans() const
{
    // Only regular files named "*.journal" are listed. Sorting by modification time hands out the
    // oldest journal first.
    QFileInfoList journals = QDir(m_folder).entryInfoList({QStringLiteral("*") + JournalSuffix}, QDir::Files);
    std::sort(journals.begin(), journals.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    std::vector<TLock> orphans;
    for (const QFileInfo& journal : journals) {
        const QString lock = LockPathOf(journal.absoluteFilePath());
        // The lock of a running program makes TryLock fail, so its journal is skipped. A journal
        // with no lock file gets one made and is taken.
        if (auto fd = TryLock(lock))
            orphans.push_back(TLock(journal.absoluteFilePath(), lock, std::move(fd)));
    }
    return orphans;
}

void TJournalFolder::Discard(TLock& orphan) const
{
    const QString folder = QDir(m_folder).filePath(DiscardedFolder);
    MakePrivateFolder(folder);
    const QString target = QDir(folder).filePath(QFileInfo(orphan.JournalPath()).fileName());
    // An earlier discarded journal with the same file name is removed first, because QFile::rename
    // does not replace an existing file.
    QFile::remove(target);
    if (!QFile::rename(orphan.JournalPath(), target))
        throw Exception("復元データ " + orphan.JournalPath().toStdString() + " を " + folder.toStdString() +
                        " に移せません。");
    // The move made the journal's time now: it is kept seven days from the refusal.
    QFile(target).setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    // The journal is already gone from its old path, so this removes only the lock file. The lock
    // itself stays held until the TLock is destroyed.
    orphan.RemoveJournal();
}

void TJournalFolder::PruneDiscarded() const
{
    // With seven days, a journal discarded eight days ago is older than the cutoff and is removed;
    // one discarded six days ago stays. A missing folder lists nothing.
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-DiscardedDays);
    const QDir folder(QDir(m_folder).filePath(DiscardedFolder));
    for (const QFileInfo& journal : folder.entryInfoList({QStringLiteral("*") + JournalSuffix}, QDir::Files)) {
        if (journal.lastModified() < oldest)
            QFile::remove(journal.absoluteFilePath());
    }
}
