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
    : fileName_(fileName), fd_(::open(fileName.c_str(), OpenFlags(kinds)))
{
    // The kind is taken from the open file, so it cannot change in between.
    struct stat info;
    if (!fd_.Valid() || ::fstat(fd_.Get(), &info) != 0)
        throw EFOpenError(fileName, errno);
    if (S_ISDIR(info.st_mode))
        throw EFOpenError(fileName, EISDIR);
    regular_ = S_ISREG(info.st_mode);
    identity_ = TFileIdentity(info);
    if (kinds == Kinds::RegularOnly && !regular_)
        throw ENotRegularFile(fileName, KindOf(info.st_mode));
    size_ = regular_ ? static_cast<std::size_t>(info.st_size) : 0;
}

std::size_t TInputFile::Read(char* into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd_.Get(), into, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw EFOpenError(fileName_, errno);
    }
}

std::string TInputFile::ReadAll()
{
    // Read straight into the result, one byte of room beyond the known size
    // so that the end is seen without growing.
    std::string bytes(regular_ ? size_ + 1 : 1 << 16, '\0');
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
