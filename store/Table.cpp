/*
 * Keeps row names and column cells the same length and maintains the name index lazily. When
 * m_indexValid is false the index is stale, and EnsureIndex rebuilds it from every name before the
 * next lookup or checked append. Edits update the index in place only while it is valid and counts
 * no duplicates; otherwise they mark it stale.
 */
#include "store/Table.h"

#include "store/Exceptions.h"

int TTable::FindRow(std::string_view name) const
{
    EnsureIndex();
    return m_index.Find(name);
}

void TTable::CheckRowName(const std::string& name) const
{
    if (NameChecked(name) && FindRow(name) >= 0)
        throw EDuplicateRowName();
}

void TTable::AddRow(std::string name)
{
    const int row = RowCount();
    const bool checked = NameChecked(name);
    if (checked)
        EnsureIndex();
    m_rowNames.push_back(std::move(name));
    // An unchecked name is indexed only while the index is valid; a stale index picks it up at
    // rebuild.
    if (checked || m_indexValid) {
        // One probe both checks and indexes the name.
        if (!m_index.Insert(row, checked)) {
            // Dropping the name keeps names and cells the same length after a refusal.
            m_rowNames.pop_back();
            throw EDuplicateRowName();
        }
    }
    for (TCol& col : m_cols)
        col.Cells.emplace_back();
}

void TTable::AddRows(std::vector<std::string> names)
{
    EnsureIndex();
    const int first = RowCount();
    if (m_rowNames.empty())
        m_rowNames = std::move(names);
    else
        m_rowNames.insert(m_rowNames.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    const bool added =
        m_index.InsertRun(first, [this](const std::string& name) { return NameChecked(name); });
    if (!added) {
        m_rowNames.resize(first);
        m_indexValid = false;  // holds some of the new rows; rebuilt on the next lookup
        throw EDuplicateRowName();
    }
    for (TCol& col : m_cols)
        col.Cells.resize(m_rowNames.size());
}

void TTable::RemoveRow(int row)
{
    // Only the last row can be dropped without shifting later positions, and Erase needs an index
    // without duplicates.
    if (row == RowCount() - 1 && IndexEditable())
        m_index.Erase(row);
    else
        m_indexValid = false;  // later positions move up; rebuilt on the next lookup
    m_rowNames.erase(m_rowNames.begin() + row);
    for (TCol& col : m_cols)
        col.Cells.erase(col.Cells.begin() + row);
}

void TTable::ClearRows()
{
    // The memory goes too: a closed document holds none.
    std::vector<std::string>().swap(m_rowNames);
    for (TCol& col : m_cols)
        std::vector<TElement>().swap(col.Cells);
    m_index.Release();
    m_indexValid = true;
}

void TTable::SetRowName(int row, std::string name)
{
    if (IndexEditable()) {
        // Erase finds the entry by the row's current name, so it must run before the rename.
        m_index.Erase(row);
        m_rowNames[row] = std::move(name);
        m_index.Insert(row, false);
    } else {
        m_rowNames[row] = std::move(name);
        m_indexValid = false;
    }
}

int TTable::FindCol(std::string_view name) const
{
    for (int i = 0; i < ColCount(); ++i)
        if (m_cols[i].Name == name)
            return i;
    return -1;
}

void TTable::AppendCol(std::string name, std::uint8_t colType)
{
    TCol col(std::move(name), colType);
    col.Cells.resize(m_rowNames.size());
    m_cols.push_back(std::move(col));
}

void TTable::EnsureIndex() const
{
    if (m_indexValid)
        return;
    m_index.Clear();
    // Refusing nothing, the rebuild cannot fail; repeated names only raise the duplicate count.
    m_index.InsertRun(0, [](const std::string&) { return false; });
    m_indexValid = true;
}
