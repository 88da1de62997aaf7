#include "store/MemoFile.h"

#include "store/FileIO.h"
#include "store/MemoDocument.h"

#include <filesystem>

TMemoFile::TMemoFile() { CreateMemoLayout(store_); }

void TMemoFile::Open(const std::string& fileName, TInputFile::Kinds kinds)
{
    const TFileIdentity identity = LoadMemoDocument(store_, fileName, kinds);
    fileName_ = fileName;
    identity_ = identity;
    modified_ = false;
}

void TMemoFile::OpenOrCreate(const std::string& fileName)
{
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    if (status.type() != std::filesystem::file_type::not_found) {
        Open(fileName);
        return;
    }
    Close();
    fileName_ = fileName;
}

void TMemoFile::Close()
{
    Clear();
    Rename(std::string());
}

void TMemoFile::Clear()
{
    ClearMemos(store_);
    modified_ = false;
}

void TMemoFile::Rename(const std::string& fileName)
{
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    identity_ = TFileIdentity();
}

TMemoFile::SaveResult TMemoFile::Save(OnChange onChange, std::chrono::milliseconds patience)
{
    return SaveAs(fileName_, onChange, patience);
}

TMemoFile::SaveResult TMemoFile::SaveAs(const std::string& fileName, OnChange onChange,
                                        std::chrono::milliseconds patience)
{
    // The check for a change on disk and the write are one step for the
    // other writers.
    std::optional<TDocumentLock> lock;
    if (!lock_)
        lock.emplace(fileName, patience);
    // Another file than the document's own was asked about by whoever chose it.
    if (onChange == OnChange::Ask && IsDocumentFile(fileName) && identity_.ChangedAt(fileName))
        return SaveResult::ChangedOnDisk;
    identity_ = store_.SaveToFile(fileName, DocumentKey);
    fileName_ = fileName;
    modified_ = false;
    return SaveResult::Saved;
}

void TMemoFile::Lock(const std::string& fileName, std::chrono::milliseconds patience)
{
    lock_.reset();
    lock_.emplace(fileName, patience);
}

bool TMemoFile::IsDocumentFile(const std::string& path) const
{
    return !fileName_.empty() && IsSameFile(path, fileName_);
}
