#pragma once
// An exclusive lock for one read-modify-write of a document, held while the
// object lives. It is a flock on the folder the document lies in (links
// followed): a save replaces the document by a rename, which a lock on the
// file itself would not outlive. Every writer that takes it (vellora-doc
// add, the program's save) waits for the others.

#include "store/Exceptions.h"
#include "store/FileDescriptor.h"

#include <chrono>
#include <string>

// The lock is held by another writer longer than the caller would wait;
// the message names the holder when the system tells it.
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

private:
    TFileDescriptor m_folder;
};
