#include "store/FileIO.h"

#include "store/Exceptions.h"
#include "store/ExtendedAttributes.h"
#include "store/FileDescriptor.h"
#include "store/InPlaceFile.h"
#include "store/InputFile.h"
#include "store/TemporaryFile.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

std::string BaseName(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The text of a symbolic link; empty when it cannot be read.
std::string ReadLink(const std::string& link, std::size_t size)
{
    std::string text(size + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) > size)
        return {};
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Zero when the user may replace the existing file, the cause otherwise.
int ReplaceRefusal(const std::string& target, const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    // The superuser passes every permission check: a file without any
    // write permission was made read-only on purpose.
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0)
        return EACCES;
    return 0;
}

// Gives the new file the old one's owner, group, mode and extended
// attributes; false when the system does not let the user give them all.
bool GiveProperties(const std::string& fileName, const std::string& target, int fd, const struct stat& old)
{
    // Only the superuser may give a file away, and only a member of a
    // group give it that group.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM)
            throw EFCreateError(fileName, errno);
        return false;
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        throw EFCreateError(fileName, errno);
    return TExtendedAttributes(target).ApplyTo(fd);
}

// The folder for *at calls; one the user may not list still works as a path.
int OpenFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The old file's pages in the page cache are of no use once it is replaced;
// given back now, the new file's pages are made from them instead of from
// fresh memory. Advice only: nothing to check.
void DropCachedPages(const std::string& target)
{
    const TFileDescriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Valid())
        ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_DONTNEED);
}

}  // namespace

std::string FolderOf(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return fileName.substr(0, slash);
}

static bool FolderWritable(const std::string& target)
{
    return ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether a new file renamed over the old one is still the file its users
// know: the only name of it, in a folder the user may write, owned by the
// user (the superuser can give any file back).
static bool RenameKeepsIdentity(const std::string& target, const struct stat& old)
{
    return old.st_nlink == 1 && (::geteuid() == 0 || old.st_uid == ::geteuid()) && FolderWritable(target);
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The kernel's rule for links in shared folders: in a sticky folder anyone
// may write (/tmp, a shared drop folder), a link is followed only when its
// owner is the user or the folder's owner; a link another user planted
// there could otherwise make a save replace that user's victim file.
static void RequireTrustedLink(const std::string& path, const struct stat& link)
{
    struct stat folder;
    if (::stat(FolderOf(path).c_str(), &folder) != 0)
        return;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
        throw EFCreateError(path, "共有フォルダーにある他のユーザーのシンボリックリンクです。 リンク先には書き込みません");
}

std::string FinalTarget(const std::string& fileName)
{
    std::string path = fileName;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        RequireTrustedLink(path, info);
        const std::string link = ReadLink(path, info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 4096);
        if (link.empty())
            break;
        path = link[0] == '/' ? link : FolderOf(path) + '/' + link;
    }
    return path;
}

bool CanReplace(const std::string& fileName)
{
    std::string target;
    try {
        target = FinalTarget(fileName);
    } catch (const EFCreateError&) {
        return false;
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT && FolderWritable(target);
    // One the user may write in a folder it may not is written in place.
    return S_ISREG(info.st_mode) && ReplaceRefusal(target, info) == 0;
}

std::string ReadWholeFile(const std::string& fileName)
{
    return TInputFile(fileName).ReadAll();
}

TFileIdentity WriteFileAtomically(const std::string& fileName, std::string_view bytes)
{
    return WriteFileAtomically(fileName, [bytes](TFileSink& sink) { sink.Write(bytes); });
}

// Writes through a new file renamed over the target; nothing, and the
// target untouched, when the new file cannot be given the old one's
// properties.
static std::optional<TFileIdentity> WriteByRename(const std::string& fileName, const std::string& target,
                                                  const struct stat* old, const FileProducer& produce)
{
    const TFileDescriptor folder(OpenFolder(FolderOf(target)));
    if (!folder.Valid())
        throw EFCreateError(fileName, errno);
    const std::string name = BaseName(target);
    TTemporaryFile::ClearLeftovers(folder.Get(), name);
    TTemporaryFile file(fileName, folder.Get(), name, old ? old->st_mode & 07777 : 0666);
    if (old) {
        if (!GiveProperties(fileName, target, file.Fd(), *old))
            return std::nullopt;
        DropCachedPages(target);
    }
    produce(file);
    return file.Commit();
}

static TFileIdentity WriteInPlace(const std::string& fileName, const std::string& target, const FileProducer& produce)
{
    TInPlaceFile file(fileName, target);
    try {
        produce(file);
        return file.Commit();
    } catch (...) {
        file.Restore();
        throw;
    }
}

TFileIdentity WriteFileAtomically(const std::string& fileName, const FileProducer& produce)
{
    const std::string target = FinalTarget(fileName);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw EFCreateError(fileName, errno);
    if (exists) {
        if (const int refusal = ReplaceRefusal(target, old))
            throw EFCreateError(fileName, refusal);
        if (!S_ISREG(old.st_mode))
            throw EFCreateError(fileName, "通常のファイルではありません");
    }
    if (!exists || RenameKeepsIdentity(target, old)) {
        if (const auto identity = WriteByRename(fileName, target, exists ? &old : nullptr, produce))
            return *identity;
    }
    return WriteInPlace(fileName, target, produce);
}

TFileWriteFaults& FileWriteFaultsForTesting()
{
    static TFileWriteFaults faults;
    return faults;
}

int WriteAllBytes(int fd, std::string_view bytes, std::size_t written)
{
    const TFileWriteFaults& faults = FileWriteFaultsForTesting();
    for (std::size_t done = 0; done < bytes.size();) {
        if (faults.beforeWrite) {
            if (const int error = faults.beforeWrite(written + done))
                return error;
        }
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return ENOSPC;  // a regular file takes no bytes only when full
        done += static_cast<std::size_t>(count);
    }
    return 0;
}
