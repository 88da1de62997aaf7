/*
 * Keeps one open memo document and a record of what changed since its file was last read or
 * written. Every edit goes through Apply, which notes the memo's prior state in m_changes, keeps
 * the operation, bumps m_changeCount and tells the row observers. Open, Clear and a successful
 * save call Settled, which drops that record. A save to the document's own file first compares the
 * file with its identity; if another writer changed it, their version takes in our changes and
 * replaces the store before the write.
 */
#include "store/MemoFile.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/MemoDocument.h"
#include "store/TextForms.h"

#include <filesystem>
#include <malloc.h>

TMemoFile::TMemoFile() { CreateMemoLayout(m_store); }

void TMemoFile::Open(const std::string& fileName, TInputFile::Kinds kinds)
{
    TFileIdentity identity;
    try {
        identity = LoadMemoDocument(m_store, fileName, kinds);
    } catch (...) {
        // LoadMemoDocument leaves m_store as it was on failure; only memory freed by the failed
        // load is handed back before the error passes on.
        GiveBackMemory();
        throw;
    }
    m_fileName = fileName;
    m_identity = identity;
    // The loaded file is now the base, so operations and changes recorded against the previous
    // document are dropped.
    Settled(false);
}

void TMemoFile::OpenOrCreate(const std::string& fileName)
{
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    if (status.type() != std::filesystem::file_type::not_found) {
        Open(fileName);
        return;
    }
    // No file yet: Close empties the document and forgets the old identity, and the name is then
    // set directly, so a later save creates the file.
    Close();
    m_fileName = fileName;
}

void TMemoFile::Close()
{
    Clear();
    Rename(std::string());
}

void TMemoFile::Clear()
{
    ClearMemos(m_store);
    Settled(false);
    m_lastMerge = TMergeOutcome();
    GiveBackMemory();
}

// The allocator keeps most of what a large document freed for the next
// one; a closed document, or one that failed to open, gives it back.
void TMemoFile::GiveBackMemory() noexcept { ::malloc_trim(0); }

void TMemoFile::Settled(bool modified)
{
    m_operations.clear();
    m_changes.Clear();
    m_modified = modified;
    // Bumped even when the flag keeps its value, unlike SetModified, because the unsaved record
    // itself was dropped.
    ++m_changeCount;
}

void TMemoFile::SetModified(bool modified)
{
    if (modified != m_modified)
        ++m_changeCount;
    m_modified = modified;
}

void TMemoFile::Apply(TMemoOperation operation)
{
    TMemoChanges::TPending pending = m_changes.Prepare(m_store, operation);
    TMemoRowObserver::TChange change = RowChange(operation);
    // If this raises, nothing below runs: pending is discarded, and the operation list, the flag
    // and the observers never see the operation.
    ApplyMemoOperation(m_store, operation);
    change.countAfter = m_store.ChangeCount();
    m_changes.Commit(operation, std::move(pending));
    m_operations.push_back(std::make_shared<const TMemoOperation>(std::move(operation)));
    m_modified = true;
    ++m_changeCount;
    for (TMemoRowObserver* observer : m_rowObservers)
        observer->MemoRowChanged(change);
}

// Every lookup is made before the change, so that none can fail after it.
// Rows keep their places when written or renamed; an added one comes last.
TMemoRowObserver::TChange TMemoFile::RowChange(const TMemoOperation& operation) const
{
    using Kind = TMemoRowObserver::TChange::Kind;
    TMemoRowObserver::TChange change{Kind::Changed, 0, m_store.ChangeCount(), 0};
    switch (operation.kind) {
    case TMemoOperation::Kind::Add:
        change.kind = Kind::Added;
        // The count before the add is the new row's index: with 5 memos, the added one lands at
        // row 5.
        change.row = MemoCount(m_store);
        break;
    case TMemoOperation::Kind::Delete:
        change.kind = Kind::Removed;
        change.row = FindMemoRow(m_store, operation.memo.Title);
        break;
    default: change.row = FindMemoRow(m_store, operation.memo.Title); break;
    }
    return change;
}

void TMemoFile::AddRowObserver(TMemoRowObserver& observer) { m_rowObservers.push_back(&observer); }

void TMemoFile::RemoveRowObserver(TMemoRowObserver& observer)
{
    std::erase(m_rowObservers, &observer);
}

void TMemoFile::Rename(const std::string& fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    m_identity = TFileIdentity();
    ++m_changeCount;
}

TMemoFile::SaveResult TMemoFile::Save(OnChange onChange, std::chrono::milliseconds patience)
{
    return SaveAs(m_fileName, onChange, patience);
}

TMemoFile::SaveResult TMemoFile::SaveAs(const std::string& fileName, OnChange onChange,
                                        std::chrono::milliseconds patience)
{
    // The check for a change on disk and the write are one step for the
    // other writers.
    std::optional<TDocumentLock> lock;
    // The local lock lives until return, so the identity check, any merge and the write all happen
    // under it; a lock taken by Lock is used instead.
    if (!m_lock)
        lock.emplace(fileName, patience);
    // Another file than the document's own was asked about by whoever chose it.
    SaveResult result = SaveResult::Saved;
    if (onChange == OnChange::Ask && IsDocumentFile(fileName) && m_identity.ChangedAt(fileName)) {
        // An unreadable file returns before anything is written, leaving the store and the unsaved
        // changes as they were.
        if (!MergeFromDisk(fileName))
            return SaveResult::ChangedOnDisk;
        result = SaveResult::Merged;
    }
    // Name and record change only after SaveToFile returns, so a failing write leaves the document
    // unsaved under its old name.
    m_identity = m_store.SaveToFile(fileName, DocumentKey);
    m_fileName = fileName;
    Settled(false);
    return result;
}

void TMemoFile::Lock(const std::string& fileName, std::chrono::milliseconds patience)
{
    // The held lock is released first; if taking the new one raises, no lock is held afterwards.
    m_lock.reset();
    m_lock.emplace(fileName, patience);
}

bool TMemoFile::IsDocumentFile(const std::string& path) const
{
    return !m_fileName.empty() && IsSameFile(path, m_fileName);
}

bool TMemoFile::MergeFromDisk(const std::string& fileName)
{
    TQuorvexDataAccessSystem theirs;
    try {
        LoadMemoDocument(theirs, fileName);
    } catch (const Exception&) {
        return false;
    }
    // Their version takes in our changes and then becomes the store; Settled in SaveAs clears the
    // record the merge used.
    m_lastMerge = MergeMemos(theirs, m_store, m_changes);
    m_store.Swap(theirs);
    return true;
}

TMergeOutcome TMemoFile::OpenAndMerge(const std::string& fileName, const TOperations& operations,
                                      const TBaseMemos& baseMemos)
{
    Open(fileName);
    // Our side: the memos the changes touched, as they were, with the
    // changes made to them again.
    TQuorvexDataAccessSystem ours;
    CreateMemoLayout(ours);
    for (const auto& [name, cells] : baseMemos) {
        ours.AddRow(MemoLayout::Table, name);
        WriteMemoCells(ours, name, cells);
    }
    TMemoChanges changes;
    // Replaying through Prepare and Commit rebuilds the change record MergeMemos needs; an
    // operation that does not fit its base raises here, with the file's version already open.
    for (const auto& operation : operations) {
        TMemoChanges::TPending pending = changes.Prepare(ours, *operation);
        ApplyMemoOperation(ours, *operation);
        changes.Commit(*operation, std::move(pending));
    }
    TQuorvexDataAccessSystem merged;
    LoadMemoDocument(merged, fileName);
    TMergeOutcome outcome = MergeMemos(merged, ours, changes);
    // The open plain version is brought to the merged one through Apply, so each difference
    // becomes an unsaved operation.
    ApplyDifference(merged);
    return outcome;
}

void TMemoFile::ApplyDifference(const TQuorvexDataAccessSystem& target)
{
    const auto operation = [&](TMemoOperation::Kind kind, const std::string& name) {
        TMemoOperation change;
        change.kind = kind;
        change.memo.Title = name;
        if (kind != TMemoOperation::Kind::Delete) {
            change.memo = ReadMemo(target, name);
            const CellValue update = target.GetValue(MemoLayout::Table, MemoLayout::Update, name);
            change.updateSerial = update.Kind() == CellKind::DateTime ? update.AsDateTime() : TodaySerial();
        }
        Apply(std::move(change));
    };
    // Deletions run from the last row back, so removing a row never shifts rows not yet visited.
    for (int row = MemoCount(m_store) - 1; row >= 0; --row) {
        const std::string name = m_store.GetRowName(MemoLayout::Table, row);
        if (FindMemoRow(target, name) < 0)
            operation(TMemoOperation::Kind::Delete, name);
    }
    for (int row = 0; row < MemoCount(target); ++row) {
        const std::string name = target.GetRowName(MemoLayout::Table, row);
        if (FindMemoRow(m_store, name) < 0)
            operation(TMemoOperation::Kind::Add, name);
        else if (ReadMemoCells(m_store, name) != ReadMemoCells(target, name))
            operation(TMemoOperation::Kind::Write, name);
    }
}
