#include "store/DocumentLock.h"

#include "store/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <vector>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

[[noreturn]] void Refuse(const std::string& fileName, const std::string& cause)
{
    throw EFCreateError(fileName, cause);
}

std::string UserName(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::to_string(uid);
    return entry.pw_name;
}

// Whether the user belongs to the group, as its primary or a supplementary one.
bool InGroup(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return false;
    if (entry.pw_gid == gid)
        return true;
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    while (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
        if (count <= static_cast<int>(groups.size()))
            return false;
        groups.resize(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    return false;
}

// The process holding a flock on the open file, as "vellora-doc (PID 1234)"
// with ", ユーザー bob" added for another user, read from the kernel's table
// of locks; empty when it is not there (another system, another namespace)
// or the lock went meanwhile.
std::string LockHolder(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {};
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131073 0 EOF"
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, device;
        if (!(fields >> number >> kind >> mode >> access >> pid >> device) || kind != "FLOCK")
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
            continue;
        if (inode != info.st_ino || ::makedev(major, minor) != info.st_dev)
            continue;
        std::string name;
        std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
        std::string holder = (name.empty() ? "PID " + pid : name + " (PID " + pid);
        struct stat process;
        if (::stat(("/proc/" + pid).c_str(), &process) == 0 && process.st_uid != ::geteuid())
            holder += (name.empty() ? ", ユーザー " : "、ユーザー ") + UserName(process.st_uid);
        return name.empty() ? holder : holder + ")";
    }
    return {};
}

// The umask, read without changing it (which would race with other threads).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// Read and write for each class of users that may write the document;
// the owner always, who may give itself the right anyway.
mode_t WriterMode(mode_t documentMode)
{
    mode_t mode = S_IRUSR | S_IWUSR;
    if (documentMode & S_IWGRP)
        mode |= S_IRGRP | S_IWGRP;
    if (documentMode & S_IWOTH)
        mode |= S_IROTH | S_IWOTH;
    return mode;
}

// Gives a lock file just made the document's group and the writers' mode;
// a new document gets the group and mode its save will create it with.
// Where the group cannot be given, its users get nothing.
void SetLockFileAccess(int fd, const struct stat* document)
{
    mode_t mode = WriterMode(document ? document->st_mode : (0666 & ~CurrentUmask()));
    if (document && ::fchown(fd, static_cast<uid_t>(-1), document->st_gid) != 0)
        mode &= ~static_cast<mode_t>(S_IRWXG);
    ::fchmod(fd, mode);  // a failure leaves the narrower mode it was made with
}

// Whether the lock file's owner is one of the document's writers, so that
// it cannot hold a lock the writers wait for by planting the file.
bool TrustedLockFile(int fd, const struct stat* document)
{
    struct stat lock;
    if (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode))
        return false;
    if (lock.st_uid == ::geteuid() || lock.st_uid == 0 || document == nullptr)
        return true;
    if (lock.st_uid == document->st_uid || (document->st_mode & S_IWOTH))
        return true;
    return (document->st_mode & S_IWGRP) && InGroup(lock.st_uid, document->st_gid);
}

struct TLockTarget {
    TFileDescriptor fd{-1};
    std::string path;
    bool lockFile = false;
};

// Opens the file to lock for the document at target: its lock file where
// one can be made or trusted, else the document itself for writing; nothing
// when the user may write neither (the save then fails on its own).
TLockTarget OpenLockTarget(const std::string& fileName, const std::string& target)
{
    struct stat info;
    const bool exists = ::stat(target.c_str(), &info) == 0;
    const struct stat* document = exists ? &info : nullptr;
    TLockTarget result;
    result.path = TDocumentLock::LockFileOf(target);
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // The holder before may remove the file between our two opens: then
    // make it anew, rather than take it for one that cannot be used.
    do {
        result.fd.Reset(::open(result.path.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR));
        if (result.fd.Valid())
            SetLockFileAccess(result.fd.Get(), document);
        else if (errno == EEXIST)
            result.fd.Reset(::open(result.path.c_str(), flags));
        else if (errno != EACCES && errno != EPERM && errno != EROFS)
            Refuse(fileName, FileErrorCause(errno));
    } while (!result.fd.Valid() && errno == ENOENT);
    if (result.fd.Valid() && TrustedLockFile(result.fd.Get(), document)) {
        result.lockFile = true;
        return result;
    }
    result.path = target;
    result.fd.Reset(exists && S_ISREG(info.st_mode) ? ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1);
    return result;
}

// One try for the lock: a flock on a lock file; on the document itself a
// write lock of the open file, which only a descriptor open for writing
// can take (a flock there any reader could hold).
bool TryLock(const TLockTarget& target)
{
    if (target.lockFile)
        return ::flock(target.fd.Get(), LOCK_EX | LOCK_NB) == 0;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(target.fd.Get(), F_OFD_SETLK, &whole) == 0;
}

// Whether path still names the open file: a holder that went before us
// may have removed the lock file, or a save replaced the document.
bool StillNamed(int fd, const std::string& path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void WaitForLock(const std::string& fileName, const TLockTarget& target,
                 std::chrono::steady_clock::time_point deadline)
{
    while (!TryLock(target)) {
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR)
            Refuse(fileName, FileErrorCause(errno));
        if (std::chrono::steady_clock::now() >= deadline)
            throw EDocumentBusy(fileName, LockHolder(target.fd.Get()));
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Whether a lock file is best left when the lock goes: in a shared sticky
// folder another user could plant one in its place, and one already there
// is theirs to remove, not a stranger's.
bool KeepLockFile(const std::string& path)
{
    struct stat folder;
    return ::stat(FolderOf(path).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX);
}

}  // namespace

EDocumentBusy::EDocumentBusy(const std::string& fileName, const std::string& holder)
    : EFCreateError(fileName, holder.empty() ? std::string("他のプログラムが使用中です")
                                             : "他のプログラム " + holder + " が使用中です")
{
}

TDocumentLock::TDocumentLock(const std::string& fileName, std::chrono::milliseconds patience)
{
    const std::string target = FinalTarget(fileName);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        TLockTarget candidate = OpenLockTarget(fileName, target);
        if (!candidate.fd.Valid())
            return;
        WaitForLock(fileName, candidate, deadline);
        if (StillNamed(candidate.fd.Get(), candidate.path)) {
            m_fd.Reset(candidate.fd.Release());
            m_lockedPath = candidate.path;
            m_ownLockFile = candidate.lockFile;
            return;
        }
    }
}

TDocumentLock::~TDocumentLock()
{
    // Removed while held: a writer that opened it meanwhile finds it gone
    // once it has the lock, and makes a new one.
    if (m_ownLockFile && !KeepLockFile(m_lockedPath) && StillNamed(m_fd.Get(), m_lockedPath))
        ::unlink(m_lockedPath.c_str());
}

std::string TDocumentLock::LockFileOf(const std::string& documentPath)
{
    const std::string folder = FolderOf(documentPath);
    const auto slash = documentPath.rfind('/');
    const std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    return folder + "/." + name + ".lock";
}
