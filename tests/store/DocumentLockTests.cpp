// The writers' lock under other users: who may only read cannot hold it,
// a stranger's planted lock file is passed over, and a holder is named.
#include "store/DocumentLock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr uid_t kNobody = 65534;

// Another user (nobody) who does something and keeps what it opened until
// the test lets it go.
class TStranger {
public:
    explicit TStranger(const std::function<bool()>& act)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("no pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const gid_t group = kNobody;
            if (::setgroups(1, &group) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(2);
            const char done = act() ? 'y' : 'n';
            (void)!::write(ready[1], &done, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char done = 0;
        m_acted = ::read(ready[0], &done, 1) == 1 && done == 'y';
        ::close(ready[0]);
    }
    ~TStranger()
    {
        ::close(m_release);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    bool Acted() const { return m_acted; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_acted = false;
};

bool FlockFor(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);  // kept open until the stranger ends
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

class DocumentLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "playing another user needs the superuser";
        document = scratch.Path() / "doc.vlr";
        std::ofstream(document) << "memos";
    }

    static mode_t ModeOf(const fs::path& path)
    {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    TScratchFolder scratch;
    fs::path document;
};

}  // namespace

TEST_F(DocumentLockTest, OnlyWritersMayOpenTheLockFileAndItGoesWithTheLock)
{
    const fs::path lockFile = TDocumentLock::LockFileOf(document.string());
    for (const auto& [documentMode, lockMode] : {std::pair{0644u, 0600u}, {0664u, 0660u}, {0606u, 0606u}}) {
        ASSERT_EQ(::chmod(document.c_str(), documentMode), 0);
        {
            const TDocumentLock lock(document.string(), 0ms);
            EXPECT_EQ(lock.LockedPath(), lockFile.string());
            EXPECT_EQ(ModeOf(lockFile), lockMode) << std::oct << documentMode;
        }
        EXPECT_FALSE(fs::exists(lockFile));
    }
}

// Read access to the folder and the document was enough to stall every
// save; now whatever a reader locks, the writers go on.
TEST_F(DocumentLockTest, AReaderCannotHoldTheWritersOff)
{
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0644), 0);
    std::optional<TDocumentLock> first(std::in_place, document.string(), 0ms);
    const fs::path lockFile = first->LockedPath();
    const TStranger reader([&] {
        return FlockFor(scratch.Path(), O_RDONLY | O_DIRECTORY) && FlockFor(document, O_RDONLY) &&
               ::open(lockFile.c_str(), O_RDONLY) < 0;
    });
    ASSERT_TRUE(reader.Acted());
    first.reset();
    EXPECT_NO_THROW(TDocumentLock(document.string(), 0ms));
}

// In a shared sticky folder a stranger may plant the lock file and hold
// it, and flock the document: the writers lock the document for writing.
TEST_F(DocumentLockTest, AStrangersPlantedLockFileIsPassedOver)
{
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 01777), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0644), 0);
    const fs::path lockFile = TDocumentLock::LockFileOf(document.string());
    const TStranger stranger([&] {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
        return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::flock(fd, LOCK_EX) == 0 && FlockFor(document, O_RDONLY);
    });
    ASSERT_TRUE(stranger.Acted());
    const TDocumentLock lock(document.string(), 0ms);
    EXPECT_EQ(lock.LockedPath(), document.string());
    // The writers still keep each other out.
    EXPECT_THROW(TDocumentLock(document.string(), 20ms), EDocumentBusy);
}

TEST_F(DocumentLockTest, AnotherUsersHoldIsNamed)
{
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0666), 0);
    const TStranger writer([&] {
        static std::optional<TDocumentLock> held;  // until the process ends
        held.emplace(document.string(), 0ms);
        return true;
    });
    ASSERT_TRUE(writer.Acted());
    try {
        TDocumentLock(document.string(), 20ms);
        FAIL() << "locked under another writer's lock";
    } catch (const EDocumentBusy& busy) {
        EXPECT_NE(busy.Message().find("、ユーザー nobody) が使用中です"), std::string::npos) << busy.Message();
    }
}
