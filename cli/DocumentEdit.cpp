/*
 * EditDocument locks the file, opens it or starts a new document, runs the change and saves only
 * when the document reports Modified. StoreMemo chooses between adding and writing over by whether
 * the title already has a row, dates the memo with TodaySerial and passes it to Apply.
 */
#include "cli/DocumentEdit.h"

#include "store/MemoDocument.h"
#include "store/TextForms.h"

void EditDocument(const std::string& fileName, IfMissing ifMissing, const std::function<void(TMemoFile&)>& change)
{
    TMemoFile document;
    // Locking before opening means the change sees the newest file and no other writer can replace
    // it before the save.
    document.Lock(fileName);
    // A missing file (also behind a link, whose target the save creates)
    // starts a new document.
    if (ifMissing == IfMissing::Create)
        document.OpenOrCreate(fileName);
    else
        document.Open(fileName);
    change(document);
    // A change that never calls Apply, such as keywords finding no difference, leaves the document
    // unmodified, so the file is not rewritten.
    if (document.Modified())
        document.Save(TMemoFile::OnChange::Overwrite);
}

void StoreMemo(TMemoFile& document, MemoRecord memo)
{
    TMemoOperation operation;
    // A negative row means no memo has this title yet.
    operation.kind = FindMemoRow(document.Store(), memo.Title) < 0 ? TMemoOperation::Kind::Add
                                                                    : TMemoOperation::Kind::Write;
    operation.memo = std::move(memo);
    operation.updateSerial = TodaySerial();
    document.Apply(std::move(operation));
}
