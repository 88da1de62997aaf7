#pragma once
// Merges two writers' work on one memo document, memo by memo, against
// the state both started from: one side's changes (TMemoChanges, with the
// memos as they were) applied to the other side's document as it is now.
// - a memo changed (added, edited, deleted, renamed) on one side only:
//   that side's version;
// - changed on both sides to the same content: once;
// - changed on both differently: ours keeps its title, theirs is kept as
//   "<title> (競合 N)" (the first free N from 2); an edit on one side
//   against a deletion on the other keeps the edited memo;
// - the order: theirs, with our new memos after it in the order we added
//   them.
// Nothing of either side goes missing.

#include "store/MemoChanges.h"

#include <string>
#include <vector>

struct TMergeOutcome {
    // The titles their versions were kept under, in the order given.
    std::vector<std::string> conflictTitles;
};

// theirs: their document, which becomes the merged one; ours: our document
// now; ourChanges: what we changed since the common state.
TMergeOutcome MergeMemos(TQuorvexDataAccessSystem& theirs, const TQuorvexDataAccessSystem& ours,
                         const TMemoChanges& ourChanges);

// Merges two copies of a document with no common state known, memo by
// memo by title: a memo on one side only is kept; the same title with the
// same four cells, once; the same title with different content is a
// conflict: the memo with the later "Update" keeps the title (ours when the
// dates are equal), the other is kept as "<title> (競合 N)". ours becomes
// the merged document: its order, then their memos it lacked in their
// order, then the conflict copies.
TMergeOutcome MergeTwoWay(TQuorvexDataAccessSystem& ours, const TQuorvexDataAccessSystem& theirs);

// The title "<title> (競合 N)" with the first N from 2 that names no row.
std::string ConflictTitle(const TQuorvexDataAccessSystem& store, const std::string& title);
