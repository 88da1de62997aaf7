#include "store/InputFile.h"

#include "store/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// What a file that is neither a regular file nor a folder is, for a message.
std::string KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "名前付きパイプ";
    if (S_ISCHR(mode))
        return "キャラクター デバイス";
    if (S_ISBLK(mode))
        return "ブロック デバイス";
    if (S_ISSOCK(mode))
        return "ソケット";
    return "特殊なファイル";
}

int OpenFlags(TInputFile::Kinds kinds)
{
    return O_RDONLY | O_CLOEXEC | (kinds == TInputFile::Kinds::RegularOnly ? O_NONBLOCK : 0);
}

} // namespace

TInputFile::TInputFile(const std::string& fileName, Kinds kinds)
    : m_fileName(fileName), m_fd(::open(fileName.c_str(), OpenFlags(kinds)))
{
    // The kind is taken from the open file, so it cannot change in between.
    struct stat info;
    if (!m_fd.Valid() || ::fstat(m_fd.Get(), &info) != 0)
        throw EFOpenError(fileName, errno);
    if (S_ISDIR(info.st_mode))
        throw EFOpenError(fileName, EISDIR);
    m_regular = S_ISREG(info.st_mode);
    m_identity = TFileIdentity(info);
    if (kinds == Kinds::RegularOnly && !m_regular)
        throw ENotRegularFile(fileName, KindOf(info.st_mode));
    m_size = m_regular ? static_cast<std::size_t>(info.st_size) : 0;
}

std::size_t TInputFile::Read(char* into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(m_fd.Get(), into, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw EFOpenError(m_fileName, errno);
    }
}

std::string TInputFile::ReadAll()
{
    // Read straight into the result, one byte of room beyond the known size
    // so that the end is seen without growing.
    std::string bytes(m_regular ? m_size + 1 : 1 << 16, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const std::size_t got = Read(bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}
