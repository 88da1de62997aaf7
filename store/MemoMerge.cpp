#include "store/MemoMerge.h"

#include "store/MemoDocument.h"

#include <limits>

namespace {

void AppendMemo(TQuorvexDataAccessSystem& store, const std::string& name, const TMemoCells& cells)
{
    store.AddRow(MemoLayout::Table, name);
    WriteMemoCells(store, name, cells);
}

// Appends cells as a conflict copy of the memo name; gives its title.
std::string AppendConflictCopy(TQuorvexDataAccessSystem& store, const std::string& name, TMemoCells cells)
{
    const std::string title = ConflictTitle(store, name);
    cells[0] = CellValue(title);
    AppendMemo(store, title, cells);
    return title;
}

// The memo's "Update" as a serial; a memo without a date is the oldest.
double UpdateSerial(const TMemoCells& cells)
{
    return cells[3].IsNumeric() ? cells[3].ToReal() : -std::numeric_limits<double>::infinity();
}

class TMerger {
public:
    TMerger(TQuorvexDataAccessSystem& theirs, const TQuorvexDataAccessSystem& ours) : m_theirs(theirs), m_ours(ours) {}

    void MergeTouched(const TMemoChanges::TTouched& touched)
    {
        const bool theirsHas = Has(touched.baseName);
        const bool theirsChanged = !theirsHas || ReadMemoCells(m_theirs, touched.baseName) != touched.baseCells;
        if (!touched.name) {
            // Our deletion stands only over a memo they left alone.
            if (theirsHas && !theirsChanged)
                DeleteMemo(m_theirs, touched.baseName);
            return;
        }
        const std::string& name = *touched.name;
        const TMemoCells cells = ReadMemoCells(m_ours, name);
        if (!theirsHas) {
            // They deleted or renamed it; our edit is kept.
            Put(name, cells);
            return;
        }
        if (!theirsChanged) {
            MoveInPlace(touched.baseName, name);
            WriteMemoCells(m_theirs, name, cells);
            return;
        }
        if (name == touched.baseName && ReadMemoCells(m_theirs, name) == cells)
            return;
        // Both changed it: theirs stays under its title unless ours takes it.
        Put(name, cells);
    }

    void MergeAdded(const std::string& name) { Put(name, ReadMemoCells(m_ours, name)); }

    TMergeOutcome TakeOutcome() { return std::move(m_outcome); }

private:
    bool Has(const std::string& name) const { return FindMemoRow(m_theirs, name) >= 0; }

    // Our memo under its name: a different memo of theirs there moves to a
    // conflict title first.
    void Put(const std::string& name, const TMemoCells& cells)
    {
        if (Has(name)) {
            const TMemoCells theirCells = ReadMemoCells(m_theirs, name);
            if (theirCells == cells)
                return;
            KeepAsConflict(name, theirCells);
            WriteMemoCells(m_theirs, name, cells);
        } else {
            AppendMemo(m_theirs, name, cells);
        }
    }

    // Our rename of a memo they left alone, at its place in their order.
    void MoveInPlace(const std::string& from, const std::string& to)
    {
        if (from == to)
            return;
        if (Has(to)) {
            KeepAsConflict(to, ReadMemoCells(m_theirs, to));
            DeleteMemo(m_theirs, to);
        }
        RenameMemo(m_theirs, from, to);
    }

    void KeepAsConflict(const std::string& name, TMemoCells cells)
    {
        m_outcome.conflictTitles.push_back(AppendConflictCopy(m_theirs, name, std::move(cells)));
    }

    TQuorvexDataAccessSystem& m_theirs;
    const TQuorvexDataAccessSystem& m_ours;
    TMergeOutcome m_outcome;
};

}  // namespace

std::string ConflictTitle(const TQuorvexDataAccessSystem& store, const std::string& title)
{
    for (int n = 2;; ++n) {
        std::string candidate = title + " (\x8B\xA3\x8D\x87 " + std::to_string(n) + ")";
        if (FindMemoRow(store, candidate) < 0)
            return candidate;
    }
}

TMergeOutcome MergeMemos(TQuorvexDataAccessSystem& theirs, const TQuorvexDataAccessSystem& ours,
                         const TMemoChanges& ourChanges)
{
    TMerger merger(theirs, ours);
    for (const TMemoChanges::TTouched& touched : ourChanges.Touched())
        merger.MergeTouched(touched);
    for (const std::string& added : ourChanges.Added())
        merger.MergeAdded(added);
    return merger.TakeOutcome();
}

TMergeOutcome MergeTwoWay(TQuorvexDataAccessSystem& ours, const TQuorvexDataAccessSystem& theirs)
{
    // Their memos we lack go first, so that the conflict copies come last
    // and their titles avoid every memo of both sides.
    std::vector<std::string> differing;
    for (int row = 0; row < MemoCount(theirs); ++row) {
        const std::string name = theirs.GetRowName(MemoLayout::Table, row);
        if (FindMemoRow(ours, name) < 0)
            AppendMemo(ours, name, ReadMemoCells(theirs, name));
        else if (ReadMemoCells(ours, name) != ReadMemoCells(theirs, name))
            differing.push_back(name);
    }
    TMergeOutcome outcome;
    for (const std::string& name : differing) {
        const TMemoCells ourCells = ReadMemoCells(ours, name);
        const TMemoCells theirCells = ReadMemoCells(theirs, name);
        // The newer memo keeps the title, in our memo's place.
        const bool theirsNewer = UpdateSerial(theirCells) > UpdateSerial(ourCells);
        if (theirsNewer)
            WriteMemoCells(ours, name, theirCells);
        outcome.conflictTitles.push_back(AppendConflictCopy(ours, name, theirsNewer ? ourCells : theirCells));
    }
    return outcome;
}
