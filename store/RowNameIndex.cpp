/*
 * Keeps a linear-probing hash table of row positions whose slot count is a power of two, so a hash
 * masked by size minus one gives a slot. Names are never copied: every comparison reads them
 * through the shared names list, and each slot keeps its hash so that growing never rereads a
 * name. Insert grows the table first so at most half the slots are used, which guarantees Probe
 * finds a free slot and stops. Erase shifts later entries back instead of leaving tombstones.
 */
#include "store/RowNameIndex.h"

#include <cstring>

namespace {

constexpr std::size_t kMinCapacity = 16;

}  // namespace

std::uint32_t TRowNameIndex::Hash(std::string_view name)
{
    // Eight bytes at a time, multiplied and folded; the tail last.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // Seeding with the length keeps names that differ only by trailing zero bytes apart, since
    // their tails build the same word.
    std::uint64_t h = name.size() * kMultiplier;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    // The last bytes as a little-endian word, without a call for a
    // variable-length copy.
    std::uint64_t tail = 0;
    for (std::size_t j = name.size(); j > i; --j)
        tail = (tail << 8) | static_cast<unsigned char>(name[j - 1]);
    h = (h ^ tail) * kMultiplier;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// The slot holding the name, or the free slot where it would go.
std::size_t TRowNameIndex::Probe(std::string_view name, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.row < 0 || (slot.hash == hash && (*m_names)[slot.row] == name))
            return i;
    }
}

int TRowNameIndex::Find(std::string_view name) const
{
    if (m_slots.empty())
        return -1;
    // A free slot holds -1, so a miss needs no separate test.
    return m_slots[Probe(name, Hash(name))].row;
}

bool TRowNameIndex::Insert(int row, bool unique)
{
    // With 16 slots and 7 used, 8*2 is not over 16, so the eighth name goes in; the ninth grows
    // the table to 32.
    if ((m_used + 1) * 2 > m_slots.size())
        Grow(m_slots.empty() ? kMinCapacity : m_slots.size() * 2);
    return Place(row, Hash((*m_names)[row]), unique);
}

bool TRowNameIndex::Place(int row, std::uint32_t hash, bool unique)
{
    Slot& slot = m_slots[Probe((*m_names)[row], hash)];
    if (slot.row >= 0) {
        if (unique)
            return false;
        ++m_duplicates;
        // The smaller position stays indexed, so Find keeps answering with the first row bearing
        // the name.
        if (row < slot.row)
            slot.row = row;
        return true;
    }
    slot = {hash, row};
    ++m_used;
    return true;
}

void TRowNameIndex::Erase(int row)
{
    const std::string& name = (*m_names)[row];
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = Probe(name, Hash(name));
    // A row that is not the one indexed under its name leaves the table unchanged.
    if (m_slots[hole].row != row)
        return;
    // Backward-shift deletion keeps every probe sequence unbroken.
    for (std::size_t next = (hole + 1) & mask; m_slots[next].row >= 0; next = (next + 1) & mask) {
        const std::size_t home = m_slots[next].hash & mask;
        // An entry may fill the hole only if its home is not cyclically within (hole, next]: with
        // hole 3 and next 5, home 4 stays, while home 2 moves.
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole].row = -1;
    --m_used;
}

void TRowNameIndex::Clear()
{
    m_slots.clear();
    m_used = 0;
    m_duplicates = 0;
}

void TRowNameIndex::Release()
{
    Clear();
    // Clear keeps the vector's capacity; swapping with an empty vector frees it.
    std::vector<Slot>().swap(m_slots);
}

void TRowNameIndex::Reserve(std::size_t rows)
{
    std::size_t capacity = kMinCapacity;
    // 20 rows give 16, then 32, then 64, the first power of two at least 40.
    while (capacity < rows * 2)
        capacity *= 2;
    if (capacity > m_slots.size())
        Grow(capacity);
}

void TRowNameIndex::Grow(std::size_t capacity)
{
    std::vector<Slot> old(capacity, Slot{0, -1});
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.row < 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].row >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
