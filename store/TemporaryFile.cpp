#include "store/TemporaryFile.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kSuffixLength = 6;
constexpr int kNameTries = 100;

// The hidden names of a target's temporary files start with this; the
// target's name is shortened so that the whole stays a valid name.
std::string HiddenPrefix(const std::string& targetName)
{
    return '.' + targetName.substr(0, 200) + ".save-";
}

std::string RandomName(const std::string& targetName)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = HiddenPrefix(targetName);
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

bool IsHiddenName(const std::string& name, const std::string& targetName)
{
    const std::string prefix = HiddenPrefix(targetName);
    return name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0;
}

// A file system without unnamed files answers O_TMPFILE with one of these.
bool UnnamedUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

TTemporaryFile::TTemporaryFile(const std::string& messageName, int folderFd, const std::string& targetName,
                               mode_t mode)
    : m_messageName(messageName), m_folderFd(folderFd), m_targetName(targetName)
{
    if (!OpenUnnamed(mode))
        OpenNamed(mode);
    if (::flock(m_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (!m_name.empty())
            ::unlinkat(m_folderFd, m_name.c_str(), 0);  // the destructor does not run for a failed constructor
        Fail(error);
    }
}

TTemporaryFile::~TTemporaryFile()
{
    if (!m_name.empty() && !m_committed)
        ::unlinkat(m_folderFd, m_name.c_str(), 0);
}

void TTemporaryFile::Fail(int error) const
{
    throw EFCreateError(m_messageName, error);
}

bool TTemporaryFile::OpenUnnamed(mode_t mode)
{
    if (FileWriteFaultsForTesting().noUnnamedTemporary)
        return false;
    m_fd.Reset(::openat(m_folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (m_fd.Valid())
        return true;
    if (!UnnamedUnsupported(errno))
        Fail(errno);
    return false;
}

void TTemporaryFile::OpenNamed(mode_t mode)
{
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string name = RandomName(m_targetName);
        m_fd.Reset(::openat(m_folderFd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (m_fd.Valid()) {
            m_name = std::move(name);
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

void TTemporaryFile::Write(std::string_view bytes)
{
    if (const int error = WriteAllBytes(m_fd.Get(), bytes, m_written))
        Fail(error);
    m_written += bytes.size();
    StartWriteBack();
}

// Has the disk start on each run of written bytes while the rest is still
// being made, so that the flush at the end waits for the last run only.
// Only a start: a failure shows at that flush.
void TTemporaryFile::StartWriteBack()
{
    if (m_written - m_writeBackFrom < kWriteBackRun)
        return;
    ::sync_file_range(m_fd.Get(), static_cast<off_t>(m_writeBackFrom), static_cast<off_t>(m_written - m_writeBackFrom),
                      SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_written;
}

void TTemporaryFile::Rewind()
{
    if (::ftruncate(m_fd.Get(), 0) != 0 || ::lseek(m_fd.Get(), 0, SEEK_SET) != 0)
        Fail(errno);
    m_written = 0;
    m_writeBackFrom = 0;
}

// Links the unnamed file under a hidden name, through /proc, or through
// the descriptor itself where /proc is missing (that needs privileges).
void TTemporaryFile::GiveName()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string name = RandomName(m_targetName);
        if (::linkat(AT_FDCWD, self.c_str(), m_folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(m_fd.Get(), "", m_folderFd, name.c_str(), AT_EMPTY_PATH) == 0)) {
            m_name = std::move(name);
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

TFileIdentity TTemporaryFile::Commit()
{
    // After a successful fsync the data is on disk; close can add nothing.
    struct stat info;
    if (::fsync(m_fd.Get()) != 0 || ::fstat(m_fd.Get(), &info) != 0)
        Fail(errno);
    if (m_name.empty())
        GiveName();
    if (::renameat(m_folderFd, m_name.c_str(), m_folderFd, m_targetName.c_str()) != 0)
        Fail(errno);
    m_committed = true;
    ::fsync(m_folderFd);  // some file systems cannot sync a folder; the rename stands either way
    return TFileIdentity(info);
}

void TTemporaryFile::ClearLeftovers(int folderFd, const std::string& targetName)
{
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* folder = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!folder) {
        if (listFd >= 0)
            ::close(listFd);  // a folder open only as a path cannot be listed
        return;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsHiddenName(entry->d_name, targetName))
            continue;
        // A file whose lock can be taken has no writer any more.
        TFileDescriptor leftover(::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info;
        if (leftover.Valid() && ::fstat(leftover.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(leftover.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}
