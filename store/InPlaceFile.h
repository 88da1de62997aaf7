#pragma once
// Writing a file over in place, for a file whose identity a new file
// renamed over it would not keep (other hard links, an owner the user
// cannot give back, a folder the user may not write): a complete copy of
// the old content goes aside first (TBackupCopy), then the new bytes go
// over the file from its start, the file is cut to their length and
// flushed to disk, and the copy is removed.

#include "store/BackupCopy.h"
#include "store/FileDescriptor.h"
#include "store/FileIdentity.h"
#include "store/FileSink.h"

#include <string>
#include <sys/stat.h>

class TInPlaceFile : public TFileSink {
public:
    // Opens the regular file target and copies its content aside;
    // messageName names it in errors (EFCreateError).
    TInPlaceFile(const std::string& messageName, const std::string& target);

    void Write(std::string_view bytes) override;
    void Rewind() override;
    // Cuts the file to the bytes written, flushes it to disk and removes
    // the copy; gives the identity of the file now.
    TFileIdentity Commit();
    // After a failure: puts the old content back, and its modification
    // time, so that the file's identity is the old one, and removes the
    // copy. When that fails too, the copy stays and EFCreateError names it.
    void Restore();

private:
    [[noreturn]] void Fail(int error);
    void Finish();

    std::string m_messageName;
    struct stat m_old {};  // filled as m_fd is opened
    TFileDescriptor m_fd;
    TBackupCopy m_backup;
    std::size_t m_written = 0;
    bool m_touched = false;
    int m_lastError = 0;
};
