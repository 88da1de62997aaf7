#pragma once
// What a running program has not saved yet, kept beside it so that a crash,
// a kill or a lost display loses nothing: the open document's file and
// that file's identity at its last open or save, the changes made to the
// document since, and every memo window with unsaved edits. The journal
// never goes into the document by itself; the next start offers it back.
//
// On disk: the magic "VLRJ\r\n\x1a\n", the format version (uint32), the
// length of the body (uint64), the body, and the FNV-1a 64 hash of the body
// (uint64); numbers little-endian, texts as a uint32 length and the bytes.
// A short or damaged file is refused whole, never half read.

#include "store/FileIdentity.h"
#include "store/MemoChanges.h"
#include "store/MemoOperation.h"

#include <memory>
#include <string>
#include <vector>

// A memo editor window as it was: texts as the editor holds them (UTF-8),
// so that characters the document cannot hold are kept too.
struct TJournalWindow {
    std::string caption;
    std::string title;
    // The title's bytes in the document, which the window saves back to.
    std::string documentTitle;
    bool stored = false;
    std::vector<std::string> keywords;
    std::string text;

    bool operator==(const TJournalWindow&) const = default;
};

// A memo as it was at the document's last open or save, before the first
// unsaved change touched it: what lets the changes merge with a file
// another writer changed since.
struct TJournalBaseMemo {
    std::string name;
    TMemoCells cells;
};

struct TRecoveryJournal {
    static constexpr unsigned Version = 1;

    // Empty while the document is untitled.
    std::string documentFile;
    TFileIdentity identity;
    bool documentModified = false;
    // Shared with the open document: taking a snapshot copies no memo.
    std::vector<std::shared_ptr<const TMemoOperation>> operations;
    std::vector<TJournalBaseMemo> baseMemos;
    std::vector<TJournalWindow> windows;

    // Whether there is anything to recover.
    bool Empty() const { return !documentModified && operations.empty() && windows.empty(); }

    std::string Encode() const;
    // Raises EJournalDamaged for a short, torn or damaged journal and
    // EJournalVersion for one written by a newer version.
    static TRecoveryJournal Decode(const std::string& bytes);
};
