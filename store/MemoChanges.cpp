/*
 * Keeps the bookkeeping of memo changes. m_touched holds each memo's cells as they were before its
 * first change, with its current name, or none once deleted. m_added holds the names of memos
 * added, and m_origin maps a current name to its m_touched index or to New. Prepare reads the old
 * cells before an operation runs and Commit records it afterwards, so the two are paired around
 * each change.
 */
#include "store/MemoChanges.h"

#include "store/MemoDocument.h"

#include <algorithm>

namespace {
// The index order of TMemoCells, used for both reading and writing.
constexpr const char* Columns[] = {MemoLayout::Title, MemoLayout::Keywords, MemoLayout::Text, MemoLayout::Update};

// The bookkeeping form of a change to the memo named name.
TMemoOperation Touching(TMemoOperation::Kind kind, const std::string& name)
{
    TMemoOperation operation;
    operation.kind = kind;
    operation.memo.Title = name;
    return operation;
}
}  // namespace

TMemoCells ReadMemoCells(const TQuorvexDataAccessSystem& store, const std::string& rowName)
{
    TMemoCells cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = store.GetValue(MemoLayout::Table, Columns[i], rowName);
    return cells;
}

void WriteMemoCells(TQuorvexDataAccessSystem& store, const std::string& rowName, const TMemoCells& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        store.SetValue(MemoLayout::Table, Columns[i], rowName, cells[i]);
}

TMemoChanges TMemoChanges::Between(const TQuorvexDataAccessSystem& base, const TQuorvexDataAccessSystem& ours)
{
    using Kind = TMemoOperation::Kind;
    TMemoChanges changes;
    for (int row = 0; row < MemoCount(base); ++row) {
        const std::string name = base.GetRowName(MemoLayout::Table, row);
        TMemoCells cells = ReadMemoCells(base, name);
        // A memo unchanged in ours is skipped; otherwise it is recorded with its base cells, as
        // written when ours still has it and as deleted when not.
        const bool kept = FindMemoRow(ours, name) >= 0;
        if (kept && ReadMemoCells(ours, name) == cells)
            continue;
        changes.Commit(Touching(kept ? Kind::Write : Kind::Delete, name),
                       TPending{TTouched{name, std::move(cells), name}});
    }
    for (int row = 0; row < MemoCount(ours); ++row) {
        const std::string name = ours.GetRowName(MemoLayout::Table, row);
        if (FindMemoRow(base, name) < 0)
            changes.Commit(Touching(Kind::Add, name), TPending{});
    }
    return changes;
}

int TMemoChanges::Origin(const std::string& name) const
{
    const auto found = m_origin.find(name);
    return found == m_origin.end() ? Untouched : found->second;
}

TMemoChanges::TPending TMemoChanges::Prepare(const TQuorvexDataAccessSystem& before,
                                             const TMemoOperation& operation) const
{
    TPending pending;
    // Only the first change to a memo keeps its cells; an added memo has none to keep, and a later
    // change finds the name already in m_origin.
    if (operation.kind != TMemoOperation::Kind::Add && Origin(Source(operation)) == Untouched)
        pending.firstTouch = TTouched{Source(operation), ReadMemoCells(before, Source(operation)), Source(operation)};
    return pending;
}

void TMemoChanges::Commit(const TMemoOperation& operation, TPending pending)
{
    const std::string& source = Source(operation);
    if (pending.firstTouch) {
        m_origin[source] = static_cast<int>(m_touched.size());
        m_touched.push_back(std::move(*pending.firstTouch));
    }
    switch (operation.kind) {
    case TMemoOperation::Kind::Add:
        m_origin[source] = New;
        m_added.push_back(source);
        return;
    case TMemoOperation::Kind::Write: return;
    case TMemoOperation::Kind::Delete: {
        // Deleting a memo added since the base drops it from m_added; deleting an older one keeps
        // its old cells but clears its name, marking it gone.
        const int origin = m_origin.at(source);
        if (origin == New)
            m_added.erase(std::find(m_added.begin(), m_added.end(), source));
        else
            m_touched[origin].name.reset();
        m_origin.erase(source);
        return;
    }
    case TMemoOperation::Kind::Rename: {
        const int origin = m_origin.at(source);
        if (origin == New)
            *std::find(m_added.begin(), m_added.end(), source) = operation.newTitle;
        else
            m_touched[origin].name = operation.newTitle;
        // The entry moves to the new name; erasing first matters when newTitle equals source,
        // since the assignment then puts the entry back.
        m_origin.erase(source);
        m_origin[operation.newTitle] = origin;
        return;
    }
    }
}

void TMemoChanges::Clear()
{
    m_touched.clear();
    m_added.clear();
    m_origin.clear();
}
