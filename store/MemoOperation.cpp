/*
 * Replays one recorded memo change on store by passing it to the memo command for its kind.
 */
#include "store/MemoOperation.h"

#include "store/Exceptions.h"

void ApplyMemoOperation(TQuorvexDataAccessSystem& store, const TMemoOperation& operation)
{
    switch (operation.kind) {
    case TMemoOperation::Kind::Add:
        AddMemoRow(store, operation.memo.Title);
        // If the write fails, the row just added is deleted again before the error goes on, so a
        // failed Add leaves no memo behind.
        try {
            WriteMemo(store, operation.memo, operation.updateSerial);
        } catch (...) {
            DeleteMemo(store, operation.memo.Title);
            throw;
        }
        return;
    case TMemoOperation::Kind::Write: WriteMemo(store, operation.memo, operation.updateSerial); return;
    case TMemoOperation::Kind::Delete: DeleteMemo(store, operation.memo.Title); return;
    case TMemoOperation::Kind::Rename: RenameMemo(store, operation.memo.Title, operation.newTitle); return;
    }
    throw Exception("不明な変更の種類です");
}
