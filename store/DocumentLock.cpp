#include "store/DocumentLock.h"

#include "store/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

[[noreturn]] void Refuse(const std::string& fileName, const std::string& cause)
{
    throw EFCreateError(fileName, cause);
}

// The process holding a flock on the folder, as "vellora-doc (PID 1234)",
// read from the kernel's table of locks; empty when it is not there (another
// system, another namespace) or the lock went meanwhile.
std::string LockHolder(int folder)
{
    struct stat info;
    if (::fstat(folder, &info) != 0)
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
        return (name.empty() ? std::string("PID ") + pid : name + " (PID " + pid + ")");
    }
    return {};
}

}  // namespace

EDocumentBusy::EDocumentBusy(const std::string& fileName, const std::string& holder)
    : EFCreateError(fileName, holder.empty() ? std::string("他のプログラムが使用中です")
                                             : "他のプログラム " + holder + " が使用中です")
{
}

TDocumentLock::TDocumentLock(const std::string& fileName, std::chrono::milliseconds patience)
    : m_folder(::open(FolderOf(FinalTarget(fileName)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // The lock needs the folder open for reading, which a folder that may
    // be written but not listed refuses.
    if (!m_folder.Valid() && errno == EACCES)
        Refuse(fileName, "フォルダーの内容を読み取れないため、他のプログラムの書き込みと調整できません");
    if (!m_folder.Valid())
        Refuse(fileName, FileErrorCause(errno));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(m_folder.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            Refuse(fileName, FileErrorCause(errno));
        if (std::chrono::steady_clock::now() >= deadline)
            throw EDocumentBusy(fileName, LockHolder(m_folder.Get()));
        std::this_thread::sleep_for(kPollInterval);
    }
}
