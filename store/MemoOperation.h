#pragma once
// One change made to a memo document: a memo added, a memo written over,
// a memo deleted, a memo renamed. The open document keeps the changes made
// since its last save, so that they can be journaled and replayed.

#include "store/MemoDocument.h"

#include <string>

struct TMemoOperation {
    enum class Kind : unsigned char { Add = 1, Write = 2, Delete = 3, Rename = 4 };

    Kind kind = Kind::Write;
    // Add and Write: the whole memo; Delete and Rename: memo.Title names it.
    MemoRecord memo;
    // Add and Write: the date written into "Update".
    double updateSerial = 0;
    // Rename: the new title.
    std::string newTitle;
};

// Applies the change to store as the memo commands make it: Add appends
// the memo's row, Write needs it. A failure leaves store as it was.
void ApplyMemoOperation(TQuorvexDataAccessSystem& store, const TMemoOperation& operation);
