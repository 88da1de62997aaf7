#include "manager/SortedListRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

namespace {
// Entries that share their keys up to byte `at`, their heads holding the
// eight bytes from there; `trail` tells whether byte `at` is a trail byte.
struct TSortRange {
    TListSortEntry* begin;
    TListSortEntry* end;
    std::size_t at;
    bool trail;

    std::size_t Size() const { return static_cast<std::size_t>(end - begin); }
};

// Below this size a comparison sort is quicker than another split.
constexpr std::size_t SmallRange = 16;

// How many of the entry's bytes the head holds.
std::size_t HeadLength(const TListSortEntry& entry, std::size_t at) { return std::min<std::size_t>(entry.size - at, 8); }

// The heads with their lengths: a text that ends inside its eight bytes
// sorts before a longer one with the same bytes and zeros after.
int CompareHeads(const TListSortEntry& a, const TListSortEntry& b, std::size_t at)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    const std::size_t x = HeadLength(a, at), y = HeadLength(b, at);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The whole order from byte `at` on, rows breaking ties.
struct TEntryLess {
    std::size_t at;

    bool operator()(const TListSortEntry& a, const TListSortEntry& b) const
    {
        int c = CompareHeads(a, b, at);
        if (c == 0 && HeadLength(a, at) == 8)
            c = CompareListTextsInPlace(a.Text(), b.Text(), at + 8);
        return c < 0 || (c == 0 && a.row < b.row);
    }
};

// The median of the first, middle and last entries by their heads.
TListSortEntry MedianHead(const TSortRange& range)
{
    const TListSortEntry& a = range.begin[0];
    const TListSortEntry& b = range.begin[range.Size() / 2];
    const TListSortEntry& c = range.end[-1];
    const auto less = [&](const TListSortEntry& x, const TListSortEntry& y) { return CompareHeads(x, y, range.at) < 0; };
    if (less(a, b))
        return less(b, c) ? b : (less(a, c) ? c : a);
    return less(a, c) ? a : (less(b, c) ? c : b);
}

// Splits the range into heads below, equal to and above a pivot's; returns
// where the equal ones begin and end.
std::pair<TListSortEntry*, TListSortEntry*> Partition(const TSortRange& range)
{
    const TListSortEntry pivot = MedianHead(range);
    TListSortEntry* less = range.begin;
    TListSortEntry* greater = range.end;
    for (TListSortEntry* at = range.begin; at < greater;) {
        const int c = CompareHeads(*at, pivot, range.at);
        if (c < 0)
            std::swap(*less++, *at++);
        else if (c > 0)
            std::swap(*at, *--greater);
        else
            ++at;
    }
    return {less, greater};
}

// Asks for the cache lines that hold bytes `from` to `to` of the entry's
// text, so that the reads of many texts wait for memory together rather
// than one after the other. A prefetch never faults, past a text's end
// neither; the addresses are reckoned as numbers, as they may lie outside
// the text.
void Prefetch(const TListSortEntry& entry, std::size_t from, std::size_t to)
{
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(entry.data) + from;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(entry.data) + to;
    for (std::uintptr_t line = begin & ~std::uintptr_t{63}; line < end; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// How many bytes from byte `at` on the texts of a few entries spread over
// the range share with the first's: a guess of what all of them share.
std::size_t SampledShared(const TSortRange& range)
{
    const std::size_t samples = std::min<std::size_t>(8, range.Size() - 1);
    if (samples == 0)
        return 0;
    const auto sample = [&](std::size_t i) -> const TListSortEntry& {
        return range.begin[i * (range.Size() - 1) / samples];
    };
    for (std::size_t i = 0; i <= samples; ++i)
        Prefetch(sample(i), range.at, range.at + 64);
    const TListSortEntry& first = *range.begin;
    std::size_t end = first.size;
    for (std::size_t i = 1; i <= samples && end > range.at; ++i)
        end = FirstDifference(first.data, sample(i).data, range.at, std::min(end, sample(i).size));
    return end - range.at;
}

// What one pass over a range found: how many bytes from its `at` on all
// the texts share with the first (the bytes of a short text that ends
// there all count), and whether the heads loaded are all alike and none
// of the texts ends in them.
struct TPass {
    std::size_t shared;
    bool alike;
};

// Loads the heads of the range's entries from byte `at` + `skip` on, and
// tells how much all of them share: the heads are good only when that is
// at least `skip`.
TPass LoadHeads(const TSortRange& range, std::size_t skip)
{
    // The texts lie all over memory: each is fetched well before its turn.
    constexpr std::ptrdiff_t ahead = 32;
    const std::size_t from = range.at, head = range.at + skip;
    for (TListSortEntry* entry = range.begin; entry != range.begin + std::min(ahead, range.end - range.begin); ++entry)
        Prefetch(*entry, from, head + 8);
    const TListSortEntry& first = *range.begin;
    bool trail = skip == 0 ? range.trail : IsTrailByte(first.Text(), head);
    std::size_t end = first.size;  // what all share, up to here
    bool alike = true;
    for (TListSortEntry* entry = range.begin; entry != range.end; ++entry) {
        if (range.end - entry > ahead)
            Prefetch(entry[ahead], from, head + 8);
        end = FirstDifference(first.data, entry->data, from, std::min(end, entry->size));
        if (end < head)
            continue;  // a guess too far: the heads are loaded again
        bool entryTrail = trail;
        entry->head = ListSortChunk(entry->Text(), head, entryTrail);
        alike = alike && entry->head == first.head && HeadLength(*entry, head) == 8;
    }
    return {end - from, alike && end >= head};
}

// Loads the heads of the range's entries, past the bytes all of them share.
TSortRange LoadDistinctHeads(TSortRange range)
{
    std::size_t skip = SampledShared(range);
    for (;;) {
        const TPass pass = LoadHeads(range, skip);
        if (pass.shared < skip) {
            skip = pass.shared;  // now known for all of them
            continue;
        }
        if (!pass.alike) {
            range.at += skip;
            range.trail = skip == 0 ? range.trail : IsTrailByte(range.begin->Text(), range.at);
            return range;
        }
        range.at += std::max(pass.shared, skip + 8);
        range.trail = IsTrailByte(range.begin->Text(), range.at);
        skip = 0;
    }
}

// Entries whose heads are all alike: their texts are equal when the head
// holds a text's end, and then only the rows order them; otherwise their
// heads move on to the next bytes that are not the same in all. A single
// entry is in its place.
TSortRange NextBytes(TListSortEntry* begin, TListSortEntry* end, const TSortRange& from)
{
    if (begin == end || HeadLength(*begin, from.at) < 8) {
        std::sort(begin, end, [](const TListSortEntry& a, const TListSortEntry& b) { return a.row < b.row; });
        return {end, end, from.at, false};
    }
    if (end - begin == 1)
        return {end, end, from.at, false};
    TSortRange next{begin, end, from.at + 8, from.trail};
    ListSortChunk(begin->Text(), from.at, next.trail);  // the same for all of them
    return LoadDistinctHeads(next);
}

// A range and how many more splits it may take without getting into
// further bytes before it falls back to a comparison sort.
struct TSortTask {
    TSortRange range;
    int splitsLeft;
};

TSortTask Fresh(const TSortRange& range) { return {range, 2 * static_cast<int>(std::bit_width(range.Size()))}; }

// Splits the task's range by the heads at hand: the entries below, alike
// and above a pivot's, the largest part last. A part that moved on to
// further bytes starts a count of splits of its own.
std::array<TSortTask, 3> Split(const TSortTask& task)
{
    const TSortRange& range = task.range;
    const auto [equal, greater] = Partition(range);
    std::array<TSortRange, 3> parts{{{range.begin, equal, range.at, range.trail},
                                     NextBytes(equal, greater, range),
                                     {greater, range.end, range.at, range.trail}}};
    std::sort(parts.begin(), parts.end(), [](const TSortRange& a, const TSortRange& b) { return a.Size() < b.Size(); });
    std::array<TSortTask, 3> tasks;
    for (std::size_t i = 0; i < parts.size(); ++i)
        tasks[i] = parts[i].at != range.at ? Fresh(parts[i]) : TSortTask{parts[i], task.splitsLeft - 1};
    return tasks;
}

bool Splittable(const TSortTask& task) { return task.range.Size() > SmallRange && task.splitsLeft > 0; }

// Sorts the range. The two smaller parts of each split are sorted by a
// call of their own, the largest goes on in the loop, so that the calls
// nest at most log2(n) deep; a range split too often without getting
// smaller falls back to a comparison sort, as in an introsort.
void SortRange(TSortTask task)
{
    while (Splittable(task)) {
        const std::array<TSortTask, 3> parts = Split(task);
        SortRange(parts[0]);
        SortRange(parts[1]);
        task = parts[2];
    }
    const TSortRange& range = task.range;
    for (const TListSortEntry* entry = range.begin; entry != range.end; ++entry)
        Prefetch(*entry, range.at + 8, range.at + 72);
    std::sort(range.begin, range.end, TEntryLess{range.at});
}

// Below this many entries a second thread does not pay for itself.
constexpr std::size_t ParallelRange = std::size_t{1} << 15;

// Splits the largest part until none holds more than a quarter of the
// entries (or it cannot be split), then sorts the parts on two threads:
// dealt out largest first, each to the thread with fewer entries so far.
// The parts are apart in memory, so the threads share nothing but the
// texts they read.
void SortOnTwoThreads(const TSortTask& all)
{
    std::vector<TSortTask> parts{all};
    const auto bySize = [](const TSortTask& a, const TSortTask& b) { return a.range.Size() < b.range.Size(); };
    for (int splits = 0; splits < 64; ++splits) {
        const auto largest = std::max_element(parts.begin(), parts.end(), bySize);
        if (largest->range.Size() <= all.range.Size() / 4 || !Splittable(*largest))
            break;
        const std::array<TSortTask, 3> three = Split(*largest);
        *largest = three[2];
        parts.insert(parts.end(), three.begin(), three.begin() + 2);
    }
    std::sort(parts.begin(), parts.end(), [&](const TSortTask& a, const TSortTask& b) { return bySize(b, a); });
    std::vector<TSortTask> mine, other;
    std::size_t myEntries = 0, otherEntries = 0;
    for (const TSortTask& part : parts) {
        const bool toMe = myEntries <= otherEntries;
        (toMe ? mine : other).push_back(part);
        (toMe ? myEntries : otherEntries) += part.range.Size();
    }
    const auto sortAll = [](const std::vector<TSortTask>& tasks) {
        for (const TSortTask& task : tasks)
            SortRange(task);
    };
    std::thread helper;
    try {
        helper = std::thread(sortAll, std::cref(other));
    } catch (const std::system_error&) {
        sortAll(other);  // no thread to be had: one does it all
    }
    sortAll(mine);
    if (helper.joinable())
        helper.join();
}
}  // namespace

std::vector<int> SortedListRows(std::vector<TListSortEntry> entries)
{
    if (!entries.empty()) {
        const TSortTask all = Fresh(LoadDistinctHeads({entries.data(), entries.data() + entries.size(), 0, false}));
        if (all.range.Size() >= ParallelRange && std::thread::hardware_concurrency() > 1)
            SortOnTwoThreads(all);
        else
            SortRange(all);
    }
    std::vector<int> rows;
    rows.reserve(entries.size());
    for (const TListSortEntry& entry : entries)
        rows.push_back(entry.row);
    return rows;
}
