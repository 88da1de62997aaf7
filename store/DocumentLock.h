#pragma once
// An exclusive lock for one read-modify-write of a document, held while the
// object lives. It is a flock on a lock file beside the document (links
// followed), ".NAME.lock", which only those who may write the document can
// open: the file takes the document's group, and its mode lets a class of
// users read and write it only where the document lets that class write.
// So a user who may only read the document, or its folder, can never hold
// it. The lock file is removed when the lock is let go, except in a shared
// sticky folder, where keeping it stops a stranger planting one.
//
// A lock file that may not be trusted (a link, or a file whose owner may
// not write the document, as a stranger can plant in a sticky folder) is
// passed over, and so is a folder where no lock file can be made (a
// document its user may write in a folder it may not): the lock is then a
// write lock on the document itself, which only a writer can take. Where
// the user may write neither, nothing is locked: the save fails anyway.
//
// Every writer that takes it (vellora-doc's writing commands, the
// program's save) waits for the others.

#include "store/Exceptions.h"
#include "store/FileDescriptor.h"

#include <chrono>
#include <string>

// The lock is held by another writer longer than the caller would wait;
// the message names the holder (and its user when another) when the
// system tells it.
class EDocumentBusy : public EFCreateError {
public:
    EDocumentBusy(const std::string& fileName, const std::string& holder);
};

class TDocumentLock {
public:
    // How long a command-line writer waits for another holder by default.
    static constexpr std::chrono::milliseconds DefaultPatience{30000};

    // Waits up to patience for another holder, then raises EDocumentBusy;
    // raises EFCreateError, saying why, when the lock cannot be had at all.
    explicit TDocumentLock(const std::string& fileName, std::chrono::milliseconds patience = DefaultPatience);
    // Removes the lock file (while still holding it) and lets the lock go.
    ~TDocumentLock();
    TDocumentLock(const TDocumentLock&) = delete;
    TDocumentLock& operator=(const TDocumentLock&) = delete;

    // The lock file beside the document that fileName ends at.
    static std::string LockFileOf(const std::string& documentPath);
    // The file this lock holds: the lock file, or the document itself;
    // empty when nothing needed locking.
    const std::string& LockedPath() const { return m_lockedPath; }

private:
    TFileDescriptor m_fd{-1};
    std::string m_lockedPath;
    bool m_ownLockFile = false;
};
