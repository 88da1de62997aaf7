/*
 * Makes, finds and removes the pre-write copies kept in a per-user folder. The constructor opens
 * the folder, making it if needed. It then creates a locked record holding the original's path and
 * writes the copy through a temporary file, which gets its final name only on Commit; any failure
 * removes the record and raises a single EFCreateError. LeftBehind scans the records in name
 * order, skips those a writer still locks, reports each one whose copy exists and deletes those
 * without one. The chosen folder is process-wide state guarded by a mutex.
 */
#include "store/BackupCopy.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/FileSink.h"
#include "store/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

const std::string kRecordSuffix = ".origin";
constexpr std::size_t kIdLength = 6;  // the XXXXXX mkostemps fills
constexpr std::size_t kMaxNameInCopy = 200;
constexpr std::size_t kChunk = 1 << 20;
// A record longer than this is read only up to this size.
constexpr std::size_t kMaxRecord = 64 * 1024;

std::mutex g_folderMutex;
std::optional<std::string> g_folder;

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

std::string DefaultFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as HomeFolder ignores a relative HOME, falling back to
    // the account's home folder or to ".".
    const std::string stateHome = state && state[0] == '/' ? state : HomeFolder() + "/.local/state";
    return stateHome + "/vellora/backup";
}

// Makes each missing folder of the path, readable by its owner only.
void MakeFolders(const std::string& path)
{
    // The search starts at 1 so that a leading slash gives no empty first part, and npos as the
    // last slash makes the whole path the final part. EEXIST is tolerated, so folders that already
    // exist keep their own modes.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw EFCreateError(part, errno);
        if (slash == std::string::npos)
            return;
    }
}

int OpenFolder(const std::string& path)
{
    MakeFolders(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError(path, errno);
    return fd;
}

// "<id>-<name of the original>", the name cut short (at a character's
// start) so that the whole stays a valid file name.
std::string CopyName(const std::string& id, const std::string& originalPath)
{
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is taken.
    std::string name = originalPath.substr(originalPath.rfind('/') + 1);
    if (name.size() > kMaxNameInCopy) {
        std::size_t cut = kMaxNameInCopy;
        // Steps back over UTF-8 continuation bytes (10xxxxxx). If name[200] is the second byte of
        // a two-byte character, cut becomes 199 and that character is dropped whole.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return id + '-' + name;
}

bool IsRecordName(const std::string& name)
{
    // A record name is exactly the id plus ".origin" and has no '-', which CopyName always
    // inserts, so a copy is never taken for a record.
    return name.size() == kIdLength + kRecordSuffix.size() && name.ends_with(kRecordSuffix) &&
           name.find('-') == std::string::npos;
}

// Every byte of the file open as fd, from its start, into sink; a read
// error raises EFOpenError for fileName.
void CopyAll(int fd, TFileSink& sink, const std::string& fileName)
{
    std::string buffer(kChunk, '\0');
    for (off_t offset = 0;;) {
        // pread at an explicit offset starts from byte 0 and leaves the descriptor's own position
        // unused; an interrupted read retries the same offset.
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EFOpenError(fileName, errno);
        if (count == 0)
            return;
        sink.Write(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        offset += count;
    }
}

std::vector<std::string> RecordNames(int folderFd)
{
    std::vector<std::string> names;
    // The descriptor is duplicated because closedir closes the one fdopendir took, and the caller
    // still uses folderFd.
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* folder = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!folder) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(folder))
        if (IsRecordName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(folder);
    // Sorted so records are handled in id order, whatever order readdir gives.
    std::sort(names.begin(), names.end());
    return names;
}

// The original's path in a record no writer holds; empty when the record
// is busy, unreadable or still being made.
std::string ReadIdleRecord(int folderFd, const std::string& name)
{
    // O_NOFOLLOW and the regular-file check keep links and special files out; O_NONBLOCK keeps the
    // open itself from waiting on such a file.
    const TFileDescriptor record(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    // The non-blocking exclusive lock fails while the record's writer holds its lock, so a busy
    // record reads as empty. Closing the record on return releases the lock.
    if (!record.Valid() || ::fstat(record.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0)
        return {};
    std::string path(kMaxRecord, '\0');
    const ssize_t count = ::pread(record.Get(), path.data(), path.size(), 0);
    // A failed read and an empty record both give empty text, which the caller treats as not idle.
    path.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return path;
}

}  // namespace

void TBackupCopy::SetFolder(const std::string& folder)
{
    const std::lock_guard lock(g_folderMutex);
    g_folder = folder;
}

std::string TBackupCopy::Folder()
{
    const std::lock_guard lock(g_folderMutex);
    return g_folder ? *g_folder : DefaultFolder();
}

TBackupCopy::TBackupCopy(const std::string& messageName, const std::string& originalPath, int fd)
    : m_folderPath(Folder()), m_folder(-1)
{
    try {
        m_folder.Reset(OpenFolder(m_folderPath));
        MakeRecord(originalPath);
        MakeCopy(fd);
    } catch (const Exception& error) {
        // Removing the record keeps LeftBehind from meeting an entry whose copy was never made.
        if (!m_recordName.empty())
            ::unlinkat(m_folder.Get(), m_recordName.c_str(), 0);
        throw EFCreateError(messageName, "書き込む前に元の内容のコピーを作れません: " + error.Message());
    }
}

// The record is locked before it holds anything: a record found empty is
// one being made, and a locked one has a writer at work.
void TBackupCopy::MakeRecord(const std::string& originalPath)
{
    // mkostemps replaces the six X before the suffix with a unique id and creates the file
    // exclusively; the suffix length tells it where the X end.
    std::string path = m_folderPath + "/" + std::string(kIdLength, 'X') + kRecordSuffix;
    m_record.Reset(::mkostemps(path.data(), static_cast<int>(kRecordSuffix.size()), O_CLOEXEC));
    if (!m_record.Valid())
        throw EFCreateError(m_folderPath, errno);
    // A record named "a1B2c3.origin" gives the id "a1B2c3", so its copy is "a1B2c3-<name>".
    m_recordName = path.substr(m_folderPath.size() + 1);
    m_copyName = CopyName(m_recordName.substr(0, kIdLength), originalPath);
    m_copyPath = m_folderPath + "/" + m_copyName;
    if (::flock(m_record.Get(), LOCK_EX) != 0)
        throw EFCreateError(path, errno);
    // The path is written at offset 0 and flushed with fsync before the copy starts, so a record
    // found on disk names its original.
    if (const int error = WriteAllBytes(m_record.Get(), originalPath, 0))
        throw EFCreateError(path, error);
    if (::fsync(m_record.Get()) != 0)
        throw EFCreateError(path, errno);
}

void TBackupCopy::MakeCopy(int fd)
{
    // The content goes under a temporary name and Commit gives it m_copyName; if CopyAll raises,
    // Commit is never reached.
    TTemporaryFile copy(m_copyPath, m_folder.Get(), m_copyName, 0600);
    CopyAll(fd, copy, m_copyPath);
    copy.Commit();
}

void TBackupCopy::WriteTo(TFileSink& sink) const
{
    // Opened by name relative to the folder descriptor held since construction, without following
    // a link.
    const TFileDescriptor copy(::openat(m_folder.Get(), m_copyName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!copy.Valid())
        throw EFOpenError(m_copyPath, errno);
    CopyAll(copy.Get(), sink, m_copyPath);
}

// The copy goes first: a record left without its copy is cleared later.
void TBackupCopy::Remove()
{
    ::unlinkat(m_folder.Get(), m_copyName.c_str(), 0);
    ::unlinkat(m_folder.Get(), m_recordName.c_str(), 0);
    // Closing the record releases its lock.
    m_record.Close();
}

std::vector<TBackupCopy::TLeft> TBackupCopy::LeftBehind()
{
    std::vector<TLeft> left;
    const std::string folderPath = Folder();
    // A missing or unreadable folder yields an empty list instead of raising.
    const TFileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return left;
    for (const std::string& name : RecordNames(folder.Get())) {
        const std::string original = ReadIdleRecord(folder.Get(), name);
        if (original.empty())
            continue;
        const std::string copyName = CopyName(name.substr(0, kIdLength), original);
        struct stat copy;
        // A record whose copy exists is reported and kept; AT_SYMLINK_NOFOLLOW makes a link with
        // that name count as present.
        if (::fstatat(folder.Get(), copyName.c_str(), &copy, AT_SYMLINK_NOFOLLOW) == 0) {
            left.push_back({original, folderPath + "/" + copyName});
            continue;
        }
        // No copy: its temporary leftovers are cleared first, then the record itself.
        TTemporaryFile::ClearLeftovers(folder.Get(), copyName);
        ::unlinkat(folder.Get(), name.c_str(), 0);
    }
    return left;
}
