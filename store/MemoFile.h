#pragma once
// The open memo document: the table store with the memo layout, the file
// it was opened from or last saved to, that file's identity at that moment,
// whether the document changed since, and the writers' lock while a save
// holds it. The windows and vellora-doc reach a document only through it.

#include "store/DocumentLock.h"
#include "store/FileIdentity.h"
#include "store/InputFile.h"
#include "store/MemoChanges.h"
#include "store/MemoMerge.h"
#include "store/MemoOperation.h"
#include "store/MemoRowObserver.h"
#include "store/QuorvexDataAccessSystem.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TMemoFile {
public:
    // What a save found.
    enum class SaveResult {
        Saved,
        // Another program wrote the document's own file since it was opened
        // or saved: its memos and ours were merged (LastMerge) and saved.
        Merged,
        // Another program wrote the document's own file, and it cannot be
        // read as a memo document; nothing was written. The caller asks and
        // saves again with Overwrite.
        ChangedOnDisk,
    };
    enum class OnChange { Ask, Overwrite };
    using TOperations = std::vector<std::shared_ptr<const TMemoOperation>>;

    // An untitled, empty memo document.
    TMemoFile();
    TMemoFile(const TMemoFile&) = delete;
    TMemoFile& operator=(const TMemoFile&) = delete;

    TQuorvexDataAccessSystem& Store() { return m_store; }
    const TQuorvexDataAccessSystem& Store() const { return m_store; }
    // Empty while untitled.
    const std::string& FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);
    // The file as it was at the last open or save; none while untitled.
    const TFileIdentity& Identity() const { return m_identity; }

    // Changes a memo as the memo commands do and keeps the change among the
    // unsaved ones; the document is modified. A failure raises and changes
    // nothing.
    void Apply(TMemoOperation operation);
    // The changes since the last open, save or close, in order.
    const TOperations& UnsavedOperations() const { return m_operations; }
    // What we changed since the last open or save, with the memos as they were.
    const TMemoChanges& Changes() const { return m_changes; }
    // What the last save that merged found.
    const TMergeOutcome& LastMerge() const { return m_lastMerge; }
    // Grows with every change, open, close and save: whoever keeps a copy
    // of the document's state compares it to know when to take a new one.
    std::uint64_t ChangeCount() const { return m_changeCount; }
    // Tells the observer of every row an Apply changes, until removed.
    void AddRowObserver(TMemoRowObserver& observer);
    void RemoveRowObserver(TMemoRowObserver& observer);

    // Opens fileName, which another writer changed since the changes were
    // made, and merges them in: the changes (in order) start from the
    // memos they touched as those were (baseMemos, name and cells). The
    // document is then modified by exactly what the merge added to the
    // file. Raises, leaving the file's version open, when the changes do
    // not apply to those memos.
    using TBaseMemos = std::vector<std::pair<std::string, TMemoCells>>;
    TMergeOutcome OpenAndMerge(const std::string& fileName, const TOperations& operations, const TBaseMemos& baseMemos);

    // Opens fileName with the memo layout check. Any failure raises and
    // leaves the document as it was.
    void Open(const std::string& fileName, TInputFile::Kinds kinds = TInputFile::Kinds::RegularOnly);
    // Opens fileName, or names a new empty document after it when there is
    // no file there yet (a save then creates it, behind a link too).
    void OpenOrCreate(const std::string& fileName);
    // Back to an untitled, empty document.
    void Close();
    // Empties the document: no memos, nothing modified. The name (and the
    // identity with it) stays until Rename or Close, so that whoever closed
    // the memos decides what the document is called next: New and Open
    // forget the name, the end of the program keeps it for the next start.
    void Clear();
    // Names the document after another file without reading or writing
    // it; the identity of the old file is forgotten unless the name stays.
    void Rename(const std::string& fileName);

    // Saves to the document's own file (which must be named), or to
    // fileName, which the document is then named after. The writers' lock is
    // taken for the save unless Lock already holds it; patience is how long
    // to wait for another writer (EDocumentBusy after that).
    SaveResult Save(OnChange onChange, std::chrono::milliseconds patience = TDocumentLock::DefaultPatience);
    SaveResult SaveAs(const std::string& fileName, OnChange onChange,
                      std::chrono::milliseconds patience = TDocumentLock::DefaultPatience);

    // Holds the writers' lock of fileName until Unlock or destruction, so
    // that a read, a change and a save are one step for the other writers.
    void Lock(const std::string& fileName, std::chrono::milliseconds patience = TDocumentLock::DefaultPatience);
    void Unlock() { m_lock.reset(); }

    // Whether path names the document's own file (links followed).
    bool IsDocumentFile(const std::string& path) const;

private:
    TQuorvexDataAccessSystem m_store;
    std::string m_fileName;
    TFileIdentity m_identity;
    bool m_modified = false;
    TOperations m_operations;
    TMemoChanges m_changes;
    TMergeOutcome m_lastMerge;
    std::uint64_t m_changeCount = 0;
    std::optional<TDocumentLock> m_lock;
    std::vector<TMemoRowObserver*> m_rowObservers;

    // The document now matches its file, or is new: nothing is unsaved.
    void Settled(bool modified);
    static void GiveBackMemory() noexcept;
    // Takes the memos another writer saved into the document: false when
    // the file cannot be read as a memo document.
    bool MergeFromDisk(const std::string& fileName);
    // Makes the document hold `target` by changes of its own, kept as unsaved.
    void ApplyDifference(const TQuorvexDataAccessSystem& target);
    // The row the operation is about to touch, with the store's count now.
    TMemoRowObserver::TChange RowChange(const TMemoOperation& operation) const;
};
