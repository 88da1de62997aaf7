#pragma once
// Whoever keeps something derived from the memo rows (the memo list's
// sorted orders) learns from the open document which row each change
// touched, so that it can mend what it keeps instead of making it again.

#include <cstdint>

class TMemoRowObserver {
public:
    struct TChange {
        enum class Kind { Added, Changed, Removed };
        Kind kind;
        // The table row: the new last row, the row written or renamed, the
        // row that was removed (the rows after it have moved up by one).
        int row;
        // The store's change count just before and just after the change:
        // what was current at `countBefore` is current again once mended.
        std::uint64_t countBefore;
        std::uint64_t countAfter;
    };

    // Called after the change is made; must not raise.
    virtual void MemoRowChanged(const TChange& change) noexcept = 0;

protected:
    ~TMemoRowObserver() = default;
};
