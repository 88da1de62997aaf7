#pragma once
// What one side changed in a memo document since a common state (its last
// open or save): for every memo it touched, the memo as it was then and
// what became of it (its title now, or deleted), and the memos it added, in
// their order. Untouched memos are still as they were, so the common state
// of the whole document is known without keeping a copy of it.

#include "store/MemoOperation.h"
#include "store/QuorvexDataAccessSystem.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A memo's four cells (Title, Keywords, Text, Update) as the store holds them.
using TMemoCells = std::array<CellValue, 4>;
TMemoCells ReadMemoCells(const TQuorvexDataAccessSystem& store, const std::string& rowName);
// Writes the four cells into the row named rowName.
void WriteMemoCells(TQuorvexDataAccessSystem& store, const std::string& rowName, const TMemoCells& cells);

class TMemoChanges {
public:
    struct TTouched {
        std::string baseName;
        TMemoCells baseCells;
        // Its row name now; none when deleted.
        std::optional<std::string> name;
    };
    // The memo as it was before a change touches it the first time; made
    // before the change is applied (it may raise), kept by Commit after.
    struct TPending {
        std::optional<TTouched> firstTouch;
    };

    // What ours changed since base, found by comparing the two memo by memo
    // by row name: a memo of base missing from ours was deleted, one whose
    // four cells differ was edited, one only in ours was added (in ours's
    // order). Renames show as a deletion and an addition.
    static TMemoChanges Between(const TQuorvexDataAccessSystem& base, const TQuorvexDataAccessSystem& ours);

    TPending Prepare(const TQuorvexDataAccessSystem& before, const TMemoOperation& operation) const;
    void Commit(const TMemoOperation& operation, TPending pending);
    void Clear();

    const std::vector<TTouched>& Touched() const { return m_touched; }
    // Row names of the memos added, in the order they were added.
    const std::vector<std::string>& Added() const { return m_added; }
    bool Empty() const { return m_touched.empty() && m_added.empty(); }

private:
    // Origins that are no index into m_touched.
    static constexpr int New = -1;
    static constexpr int Untouched = -2;
    // The row name the operation starts from.
    static const std::string& Source(const TMemoOperation& operation) { return operation.memo.Title; }
    // The origin of the memo now named name: Untouched while no change reached it.
    int Origin(const std::string& name) const;

    std::vector<TTouched> m_touched;
    std::vector<std::string> m_added;
    // Row name now -> index into m_touched, or New.
    std::unordered_map<std::string, int> m_origin;
};
