/*
 * Carries out an in-place save. The constructor opens the target without following a link, refuses
 * anything but a regular file and copies the old content aside. Writes then go from the file's
 * start, Commit cuts and flushes the file and drops the copy, and Restore writes the copy back
 * after a failure.
 */
#include "store/InPlaceFile.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

int OpenRegular(const std::string& messageName, const std::string& target, struct stat& info)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, so target must already be the final path.
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError(messageName, errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EFCreateError(messageName, "通常のファイルではありません");
    }
    return fd;
}

// The path the copy is recorded under: one that still finds the file from
// another working folder.
std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

TInPlaceFile::TInPlaceFile(const std::string& messageName, const std::string& target)
    : m_messageName(messageName), m_fd(OpenRegular(messageName, target, m_old)),
      m_backup(messageName, AbsolutePath(target), m_fd.Get())
{
}

void TInPlaceFile::Fail(int error)
{
    // Kept so that Restore can report the system error rather than the message of the exception it
    // caught.
    m_lastError = error;
    throw EFCreateError(m_messageName, error);
}

void TInPlaceFile::Write(std::string_view bytes)
{
    // Set before the write, so that a write failing part way still makes Restore put the old
    // content back.
    m_touched = true;
    if (const int error = WriteAllBytes(m_fd.Get(), bytes, m_written))
        Fail(error);
    m_written += bytes.size();
}

void TInPlaceFile::Rewind()
{
    if (::lseek(m_fd.Get(), 0, SEEK_SET) != 0)
        Fail(errno);
    m_written = 0;
}

void TInPlaceFile::Finish()
{
    m_touched = true;
    if (::ftruncate(m_fd.Get(), static_cast<off_t>(m_written)) != 0 || ::fsync(m_fd.Get()) != 0)
        Fail(errno);
}

TFileIdentity TInPlaceFile::Commit()
{
    Finish();
    struct stat info;
    if (::fstat(m_fd.Get(), &info) != 0)
        Fail(errno);
    m_backup.Remove();
    return TFileIdentity(info);
}

void TInPlaceFile::Restore()
{
    if (m_touched) {
        // Cleared so that a failure inside Restore is told by its own errno, not by one left from
        // the failed save.
        m_lastError = 0;
        try {
            Rewind();
            m_backup.WriteTo(*this);
            Finish();
        } catch (const Exception& error) {
            const std::string cause = m_lastError ? FileErrorCause(m_lastError) : error.Message();
            throw EFCreateError(m_messageName, cause + "。 元の内容のコピーは " + m_backup.Path() + " にあります");
        }
        // Only the time: without it the file would look written by someone else.
        const struct timespec times[2] = {m_old.st_atim, m_old.st_mtim};
        ::futimens(m_fd.Get(), times);
    }
    m_backup.Remove();
}
