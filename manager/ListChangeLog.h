#pragma once
// The memo rows' changes since the memo list's sorted orders were made or
// last mended, so that each order is mended in one pass instead of sorted
// again: the rows changed or added are taken out and put back by binary
// search with the column's rule, the others keep their order under their
// new row numbers.

#include "store/MemoRowObserver.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TListChangeLog {
public:
    // Whether row a sorts before row b; rows that sort alike by row number.
    using TRowLess = std::function<bool(int a, int b)>;

    // Logs from orders of `rows` rows, made at the store's `changeCount`.
    void Start(int rows, std::uint64_t changeCount);
    // Logs nothing until the next Start: there is no order to mend.
    void Stop();
    // Whether the log leads from the start to the store at `changeCount`.
    bool CoversUpTo(std::uint64_t changeCount) const { return m_active && m_changeCount == changeCount; }
    // Logs the change; stops, returning false, when it does not follow the
    // last change logged or when so many rows changed that a fresh sort is
    // quicker than mending.
    bool Record(const TMemoRowObserver::TChange& change);
    // Mends an order of the rows at the start to the rows now.
    void Mend(std::vector<int>& order, const TRowLess& less) const;

private:
    bool Log(const TMemoRowObserver::TChange& change);
    void KeepUnchanged(std::vector<int>& order) const;

    bool m_active = false;
    std::uint64_t m_changeCount = 0;
    std::size_t m_startRows = 0;
    bool m_anyChange = false;
    // For each row now, the row it was at the start; -1 for a row added or
    // changed since. Made at the first change.
    std::vector<int> m_startRowOf;
    std::size_t m_changedRows = 0;
    std::size_t m_removedRows = 0;
};
