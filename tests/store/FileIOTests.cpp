// Replacing a file whole: links, owner and mode, extended attributes,
// files others share (written in place), read-only files, full disks,
// killed saves and the causes the errors give.
#include "store/BackupCopy.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as the empty string, so a missing file fails a content check
// instead of throwing.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class FileIOTest : public ::testing::Test {
protected:
    // Backup copies of in-place writes go to a folder inside this test's scratch folder, so
    // empty-backup and left-behind checks see only this test's copies.
    void SetUp() override { TBackupCopy::SetFolder(backup.string()); }
    void TearDown() override
    {
        // Clears injected write faults so one test's hook cannot fail the next test's saves. The
        // unmount covers a small file system still mounted on the folder, and simply fails when
        // none is.
        FileWriteFaultsForTesting() = {};
        ::umount(folder.c_str());
    }

    // Sorted so that comparisons ignore directory order; hidden names are listed too, which is how
    // leftover temporary files show up.
    std::vector<std::string> Entries(const fs::path& dir) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The message of the error the write raised; empty when it succeeded.
    static std::string WriteError(const fs::path& path, std::string_view bytes)
    {
        return WriteError(path, [bytes](TFileSink& sink) { sink.Write(bytes); });
    }
    // Only EFCreateError is caught, so other exceptions fail the test. Success gives the empty
    // string, which never equals a Refused message.
    static std::string WriteError(const fs::path& path, const FileProducer& produce)
    {
        try {
            WriteFileAtomically(path.string(), produce);
        } catch (const EFCreateError& e) {
            return e.what();
        }
        return {};
    }

    // The exit status of work run in a child process as user 1234 in group 8765.
    static int AsOtherUser(const std::function<bool()>& work)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t group = 8765;
            // Groups are set before setgid and setuid, since after the user switch the process can
            // no longer change them. Exit codes: 2 when switching fails, 1 when the work returns
            // false, 3 when it throws, and -1 from the parent when the child did not exit
            // normally.
            if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(1234) != 0)
                ::_exit(2);
            try {
                ::_exit(work() ? 0 : 1);
            } catch (...) {
                ::_exit(3);
            }
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string Refused(const fs::path& path, const std::string& cause)
    {
        return "ファイル " + path.string() + " を作成できません (" + cause + ")";
    }

    static ino_t Inode(const fs::path& path)
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }

    // Declared first because folder and backup are built from it, and members initialise in
    // declaration order.
    TScratchFolder scratch;
    const fs::path folder = scratch.Path();
    const fs::path backup = folder / "state" / "backup";
};

TEST_F(FileIOTest, LinksAreFollowedAndStay)
{
    fs::create_directory(folder / "real");
    WriteFile(folder / "real" / "doc.vlr", "old");
    fs::create_symlink("real/doc.vlr", folder / "link1");
    fs::create_symlink(folder / "link1", folder / "link2");  // a chain, absolute then relative

    // Resolution goes link2, then the absolute link1, then link1's relative target taken from
    // link1's own folder; both names must stay links rather than become files.
    WriteFileAtomically((folder / "link2").string(), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link1"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2"));
    EXPECT_EQ(ReadFile(folder / "real" / "doc.vlr"), "new");

    // A link to a file not there yet creates that file.
    fs::create_symlink("real/later.csv", folder / "dangling");
    // The dangling link's target is created, and the entry list shows no temporary file left
    // beside it.
    WriteFileAtomically((folder / "dangling").string(), "csv");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(ReadFile(folder / "real" / "later.csv"), "csv");
    EXPECT_EQ(Entries(folder / "real"), (std::vector<std::string>{"doc.vlr", "later.csv"}));
}

// Another user's link in a shared sticky folder (as in /tmp) is not
// followed: a save there must not replace the file it points at.
TEST_F(FileIOTest, AnotherUsersLinkInASharedStickyFolderIsRefused)
{
    const uid_t other = 65534;
    fs::create_directory(folder / "shared");
    ::chmod((folder / "shared").c_str(), 01777);
    WriteFile(folder / "victim.txt", "private");
    fs::create_symlink("../victim.txt", folder / "shared" / "export.csv");
    // Giving the link away needs the superuser, and running as that user would make the link one's
    // own.
    if (::lchown((folder / "shared" / "export.csv").c_str(), other, other) != 0)
        GTEST_SKIP() << "giving the link to another user needs the superuser";
    if (::geteuid() == other)
        GTEST_SKIP() << "the other user is this one";

    try {
        WriteFileAtomically((folder / "shared" / "export.csv").string(), "csv");
        ADD_FAILURE() << "the link was followed";
    } catch (const EFCreateError& error) {
        EXPECT_NE(error.Message().find("export.csv"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(ReadFile(folder / "victim.txt"), "private");
    // CanReplace gives the same refusal without writing anything.
    EXPECT_FALSE(CanReplace((folder / "shared" / "export.csv").string()));

    // The folder's owner's links are followed, as the kernel follows them.
    ASSERT_EQ(::chown((folder / "shared").c_str(), other, other), 0);
    // The link's owner now owns the sticky folder, a case the kernel's protected_symlinks rule
    // allows, so the save writes through to the target.
    WriteFileAtomically((folder / "shared" / "export.csv").string(), "csv");
    EXPECT_EQ(ReadFile(folder / "victim.txt"), "csv");
}

TEST_F(FileIOTest, OwnerGroupAndModeAreKept)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "old");
    // 02640 holds the set-group-ID bit, and st_mode is compared whole below, so the special bits
    // must survive too.
    ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
    const bool root = ::geteuid() == 0;
    // Only the superuser can give the file to someone else.
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const TFileIdentity written = WriteFileAtomically(file.string(), "new");
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // A new inode means the file was replaced, with owner, group and mode copied onto the
    // replacement.
    EXPECT_NE(after.st_ino, before.st_ino);
    // The returned identity is the file now on disk, so ChangedAt reports no change for the
    // program's own save.
    EXPECT_EQ(written, TFileIdentity::Of(file.string()));
    EXPECT_FALSE(written.ChangedAt(file.string()));
    if (!root)
        GTEST_SKIP() << "giving the file to another user needs the superuser";
}

// A user who may write a file but not give it back to its owner or group,
// or not write its folder, writes it in place: inode, owner, group and
// mode stay.
TEST_F(FileIOTest, AFileOthersShareIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing another user needs the superuser";
    // Only the superuser writes the top folder, so user 1234 cannot create a file beside doc.vlr.
    // The state folder is open to all so that backup copies can still be made under it.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    fs::create_directories(backup.parent_path());
    ASSERT_EQ(::chmod(backup.parent_path().c_str(), 0777), 0);
    fs::create_directory(folder / "open");
    ASSERT_EQ(::chmod((folder / "open").c_str(), 0777), 0);
    struct TShared {
        fs::path file;
        uid_t owner;
        gid_t group;
    };
    // User 1234 may write both files, through group 8765 for the first and as owner for the
    // second. It could not give a replacement back its owner 4321, nor group 9999, which it is not
    // in.
    const TShared shared[] = {
        {folder / "doc.vlr", 4321, 8765},           // the group's, in a folder only its owner writes
        {folder / "open" / "mine.vlr", 1234, 9999},  // the user's, in a group it is not in
    };
    for (const TShared& each : shared) {
        WriteFile(each.file, "old");
        ASSERT_EQ(::chown(each.file.c_str(), each.owner, each.group), 0);
        ASSERT_EQ(::chmod(each.file.c_str(), 0664), 0);
    }
    const ino_t inode = Inode(shared[0].file);

    EXPECT_EQ(AsOtherUser([&] {
                  // CanReplace must say yes for the shared file and no for a new name in a folder
                  // this user cannot write; a wrong answer makes the child exit with 1.
                  if (!CanReplace(shared[0].file.string()) || CanReplace((folder / "new.vlr").string()))
                      return false;
                  for (const TShared& each : shared)
                      WriteFileAtomically(each.file.string(), "new");
                  return true;
              }),
              0);
    for (const TShared& each : shared) {
        struct stat after;
        ASSERT_EQ(::stat(each.file.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, each.owner);
        EXPECT_EQ(after.st_gid, each.group);
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        EXPECT_EQ(ReadFile(each.file), "new");
    }
    // The same inode shows doc.vlr was written in place, and no backup copy outlives a successful
    // write.
    EXPECT_EQ(Inode(shared[0].file), inode);
    EXPECT_TRUE(fs::is_empty(backup));
}

TEST_F(FileIOTest, AHardLinkKeepsSharingTheFile)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "old content");
    fs::create_hard_link(file, folder / "link.vlr");
    const ino_t inode = Inode(file);

    // A second hard link makes the write happen in place, so link.vlr sees the new bytes; a
    // replacement would have cut the link.
    const TFileIdentity written = WriteFileAtomically(file.string(), "new");
    EXPECT_EQ(ReadFile(folder / "link.vlr"), "new");
    EXPECT_EQ(Inode(file), inode);
    EXPECT_EQ(written, TFileIdentity::Of(file.string()));
    EXPECT_TRUE(fs::is_empty(backup));
}

TEST_F(FileIOTest, ExtendedAttributesAndTheAclAreKept)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the file system has no user attributes";
    // user::rw- user:1234:rw- group::r-- mask::rw- other::r--, as the kernel stores it
    const std::string acl("\x02\0\0\0"
                          "\x01\0\x06\0\xff\xff\xff\xff"
                          "\x02\0\x06\0\xd2\x04\0\0"
                          "\x04\0\x04\0\xff\xff\xff\xff"
                          "\x10\0\x06\0\xff\xff\xff\xff"
                          "\x20\0\x04\0\xff\xff\xff\xff",
                          44);
    // This is only tried: without ACL support the last checks are skipped instead.
    const bool hasAcl = ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    const ino_t inode = Inode(file);

    // The file is replaced, so the attribute and the ACL must have been copied onto the new inode
    // for the reads below to find them.
    WriteFileAtomically(file.string(), "new");
    EXPECT_NE(Inode(file), inode);  // replaced, as usual
    // Zero-filled so the four bytes read end in a terminator for EXPECT_STREQ; getxattr returns
    // the value's size.
    char value[64] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    if (!hasAcl)
        GTEST_SKIP() << "the file system has no ACLs";
    EXPECT_EQ(::getxattr(file.c_str(), "system.posix_acl_access", value, sizeof value), 44);
    EXPECT_EQ(std::string(value, 44), acl);
}

// A failure midway through an in-place write puts the old content back;
// where that fails too, or the writer is killed, the copy stays and is found.
TEST_F(FileIOTest, AnInPlaceWriteThatFailsLosesNothing)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "old content");
    fs::create_hard_link(file, folder / "link.vlr");
    const TFileIdentity before = TFileIdentity::Of(file.string());
    // The first Write succeeds and then the fault is installed, so the second Write fails after
    // the file has been partly rewritten in place.
    const auto failMidway = [](std::function<int(std::size_t)> fault) {
        return [fault](TFileSink& sink) {
            sink.Write("new ");
            FileWriteFaultsForTesting().beforeWrite = fault;
            sink.Write("content, longer");
        };
    };

    int failures = 0;
    // EIO comes on the first faulted write only, so restoring the old content succeeds: content
    // and identity are back and no copy remains.
    EXPECT_EQ(WriteError(file, failMidway([&](std::size_t) { return failures++ ? 0 : EIO; })),
              Refused(file, "入出力エラーが発生しました"));
    EXPECT_EQ(ReadFile(file), "old content");
    EXPECT_EQ(TFileIdentity::Of(file.string()), before);
    EXPECT_TRUE(fs::is_empty(backup));

    // Every write fails, so the old content cannot be restored. The copy stays, LeftBehind lists
    // it, and the message names its path.
    const std::string message = WriteError(file, failMidway([](std::size_t) { return EIO; }));
    FileWriteFaultsForTesting() = {};
    std::vector<TBackupCopy::TLeft> left = TBackupCopy::LeftBehind();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].originalPath, file.string());
    EXPECT_NE(message.find(left[0].copyPath), std::string::npos) << message;
    EXPECT_EQ(ReadFile(left[0].copyPath), "old content");

    // Removing the copy makes the next LeftBehind count only the killed child's copy.
    fs::remove(left[0].copyPath);
    WriteFile(file, "old content");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL runs no cleanup, so the copy LeftBehind finds must be on disk before the
        // in-place write starts. Fork gives the child the fixture's backup folder.
        WriteFileAtomically(file.string(), failMidway([](std::size_t) { return ::raise(SIGKILL); }));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    left = TBackupCopy::LeftBehind();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].originalPath, file.string());
    EXPECT_EQ(ReadFile(left[0].copyPath), "old content");
}

TEST_F(FileIOTest, AFileWithoutWritePermissionIsRefusedAndKept)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "keep me");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Refused before anything is created: only the original is in the folder.
    EXPECT_EQ(WriteError(file, "new"), Refused(file, "書き込みが許可されていません"));
    EXPECT_EQ(ReadFile(file), "keep me");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc.vlr"});
}

TEST_F(FileIOTest, ErrorsSayWhy)
{
    fs::create_directory(folder / "dir");
    WriteFile(folder / "plain", "x");
    // A folder at the path, a missing parent, a plain file inside the path, and a 300-byte name
    // over the usual 255-byte limit each give their own cause.
    EXPECT_EQ(WriteError(folder / "dir", "x"), Refused(folder / "dir", "同じ名前のフォルダーがあります"));
    EXPECT_EQ(WriteError(folder / "none" / "a", "x"), Refused(folder / "none" / "a", "フォルダーがありません"));
    EXPECT_EQ(WriteError(folder / "plain" / "a", "x"),
              Refused(folder / "plain" / "a", "パスの途中にフォルダーではないファイルがあります"));
    const fs::path longName = folder / std::string(300, 'n');
    EXPECT_EQ(WriteError(longName, "x"), Refused(longName, "ファイル名が長すぎます"));
    // /dev/null is a device, not a regular file, so it is refused rather than replaced.
    EXPECT_EQ(WriteError("/dev/null", "x"), Refused("/dev/null", "通常のファイルではありません"));
    EXPECT_EQ(FileErrorCause(ENOSPC), "ディスクの空き領域が足りません");
    // Error numbers without a text of their own fall back to strerror.
    EXPECT_EQ(FileErrorCause(EBADF), std::strerror(EBADF));
}

TEST_F(FileIOTest, AFullDiskKeepsTheOldFileAndLeavesNothing)
{
    const fs::path file = folder / "doc.vlr";
    const std::string big(256 * 1024, 'b');
    // A small file system where the machine lets us mount one: the write
    // comes back short, then fails.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0) {
        // This block runs only where mounting succeeds, which needs privilege; 256 KiB cannot fit
        // in 64 KiB.
        WriteFile(file, "old");
        EXPECT_EQ(WriteError(file, big), Refused(file, "ディスクの空き領域が足りません"));
        EXPECT_TRUE(ReadFile(file) == "old");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc.vlr"});
        ::umount(folder.c_str());
    }
    // Elsewhere the failure is injected.
    WriteFile(file, "old");
    // ENOSPC, then EIO, each give their own cause, while the old file and the folder stay as they
    // were.
    FileWriteFaultsForTesting().beforeWrite = [](std::size_t) { return ENOSPC; };
    EXPECT_EQ(WriteError(file, big), Refused(file, "ディスクの空き領域が足りません"));
    FileWriteFaultsForTesting().beforeWrite = [](std::size_t) { return EIO; };
    EXPECT_EQ(WriteError(file, big), Refused(file, "入出力エラーが発生しました"));
    EXPECT_TRUE(ReadFile(file) == "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc.vlr"});
}

// A save killed while writing leaves nothing behind, or, where the file
// system has no unnamed files, a hidden file that the next save removes.
TEST_F(FileIOTest, AKilledSaveLeavesNoLitter)
{
    const fs::path file = folder / "doc.vlr";
    WriteFile(file, "old");
    // The hook is set only in the child, whose memory is a copy, so the parent's later saves run
    // without it.
    for (const bool unnamed : {true, false}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileWriteFaultsForTesting().noUnnamedTemporary = !unnamed;
            FileWriteFaultsForTesting().beforeWrite = [](std::size_t) { return ::raise(SIGKILL); };
            WriteFileAtomically(file.string(), "new");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(ReadFile(file), "old");
        // With an unnamed temporary only doc.vlr remains; with a named one the killed save's
        // hidden file is a second entry.
        EXPECT_EQ(Entries(folder).size(), unnamed ? 1u : 2u) << "unnamed " << unnamed;
    }
    // A hidden file whose writer is still at work is left alone.
    const std::string busy = (folder / ".doc.vlr.save-abcdef").string();
    const int busyFd = ::open(busy.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    WriteFileAtomically(file.string(), "next");
    EXPECT_EQ(ReadFile(file), "next");
    // The save removed the killed child's hidden file and left the held one alone.
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{".doc.vlr.save-abcdef", "doc.vlr"}));
    ::close(busyFd);
}

}  // namespace
