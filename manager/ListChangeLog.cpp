#include "manager/ListChangeLog.h"

#include <algorithm>
#include <numeric>

namespace {
// Past this share of changed rows a fresh sort costs less than mending.
constexpr std::size_t ChangedShare = 4;
}  // namespace

void TListChangeLog::Start(int rows, std::uint64_t changeCount)
{
    m_active = true;
    m_changeCount = changeCount;
    m_startRows = static_cast<std::size_t>(rows);
    m_anyChange = false;
    m_startRowOf.clear();
    m_changedRows = 0;
    m_removedRows = 0;
}

void TListChangeLog::Stop()
{
    m_active = false;
    m_anyChange = false;
    m_startRowOf.clear();
    m_startRowOf.shrink_to_fit();
}

bool TListChangeLog::Record(const TMemoRowObserver::TChange& change)
{
    if (!m_active)
        return true;
    if (change.countBefore != m_changeCount || !Log(change) || m_changedRows > m_startRows / ChangedShare + 16) {
        Stop();
        return false;
    }
    m_changeCount = change.countAfter;
    return true;
}

bool TListChangeLog::Log(const TMemoRowObserver::TChange& change)
{
    if (!m_anyChange) {
        m_anyChange = true;
        m_startRowOf.resize(m_startRows);
        std::iota(m_startRowOf.begin(), m_startRowOf.end(), 0);
    }
    const std::size_t rows = m_startRowOf.size();
    const auto row = static_cast<std::size_t>(change.row);
    using Kind = TMemoRowObserver::TChange::Kind;
    if (change.kind == Kind::Added) {
        if (row != rows)
            return false;
        m_startRowOf.push_back(-1);
        ++m_changedRows;
        return true;
    }
    if (change.row < 0 || row >= rows)
        return false;
    if (change.kind == Kind::Removed) {
        m_startRowOf.erase(m_startRowOf.begin() + change.row);
        ++m_removedRows;
    } else if (m_startRowOf[row] >= 0) {
        m_startRowOf[row] = -1;
        ++m_changedRows;
    }
    return true;
}

void TListChangeLog::Mend(std::vector<int>& order, const TRowLess& less) const
{
    if (!m_anyChange)
        return;
    KeepUnchanged(order);
    std::vector<int> changed;
    for (std::size_t row = 0; row < m_startRowOf.size(); ++row)
        if (m_startRowOf[row] < 0)
            changed.push_back(static_cast<int>(row));
    std::sort(changed.begin(), changed.end(), less);
    // Merged in place from the back: each changed row goes where a binary
    // search among the unchanged rows before it finds its place, and the
    // rows after that move once.
    const auto kept = static_cast<std::ptrdiff_t>(order.size());
    order.resize(m_startRowOf.size());
    auto end = order.begin() + kept;
    auto out = order.end();
    for (auto row = changed.rbegin(); row != changed.rend(); ++row) {
        const auto place = std::partition_point(order.begin(), end, [&](int other) { return less(other, *row); });
        out = std::move_backward(place, end, out);
        *--out = *row;
        end = place;
    }
}

// The unchanged rows keep their order under their new numbers: their texts
// are as they were, and the numbers keep their order.
void TListChangeLog::KeepUnchanged(std::vector<int>& order) const
{
    if (m_removedRows == 0) {
        std::erase_if(order, [this](int row) { return m_startRowOf.at(static_cast<std::size_t>(row)) < 0; });
        return;
    }
    std::vector<int> rowNowOf(m_startRows, -1);
    for (std::size_t row = 0; row < m_startRowOf.size(); ++row)
        if (m_startRowOf[row] >= 0)
            rowNowOf[static_cast<std::size_t>(m_startRowOf[row])] = static_cast<int>(row);
    auto out = order.begin();
    for (const int row : order)
        if (const int now = rowNowOf.at(static_cast<std::size_t>(row)); now >= 0)
            *out++ = now;
    order.erase(out, order.end());
}
