/*
 * Keeps the store's tables as owned TTable objects and resolves each NameOrIndex reference to a
 * position. Text is looked up by name and fails with EUnregisteredName; an integer is taken as
 * given and then tested by CheckedPosition against the current count. Changing methods reach their
 * table through the non-const TableAt, which raises the change count, while reads use the const
 * overload and leave it alone. Loads read into a fresh store and Swap it in, so a failed load
 * changes nothing.
 */
#include "store/QuorvexDataAccessSystem.h"

#include "store/ColumnRules.h"
#include "store/DocumentFormat.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/InputFile.h"
#include "store/PipelinedSink.h"
#include "store/Scrambler.h"
#include "store/StringSink.h"

namespace {

// A position taken from a non-text reference, tested against the list size.
int CheckedPosition(int position, int count)
{
    // Valid positions run from 0 to count - 1: with 3 rows, position 3 or -1 raises EListError
    // with that position.
    if (position < 0 || position >= count)
        throw EListError(position);
    return position;
}

}  // namespace

TQuorvexDataAccessSystem::TQuorvexDataAccessSystem() = default;
TQuorvexDataAccessSystem::~TQuorvexDataAccessSystem() = default;

void TQuorvexDataAccessSystem::Swap(TQuorvexDataAccessSystem& other) noexcept
{
    m_tables.swap(other.m_tables);
    std::swap(m_strictTypes, other.m_strictTypes);
    m_fileText.swap(other.m_fileText);
    // exchange stores other's flag here and returns this store's old flag, which then goes to
    // other.
    other.m_extendedForm = m_extendedForm.exchange(other.m_extendedForm);
    // The counts are not exchanged: each store's own count grows by one, so anything derived from
    // either store's old content at its old count is seen as stale.
    ++m_changeCount;
    ++other.m_changeCount;
}

int TQuorvexDataAccessSystem::TableIndex(const NameOrIndex& Table) const
{
    // An integer is returned unchecked; each caller tests it against TableCount before use.
    if (!Table.IsText())
        return Table.ToInteger();
    for (int i = 0; i < TableCount(); ++i)
        if (m_tables[i]->Name() == Table.AsText())
            return i;
    throw EUnregisteredName(EUnregisteredName::What::TableName);
}

// Only the changes take a table this way: each counts as one.
TTable& TQuorvexDataAccessSystem::TableAt(const NameOrIndex& Table)
{
    // The count rises before the lookup, so it rises even when the lookup then raises.
    ++m_changeCount;
    return *m_tables[CheckedPosition(TableIndex(Table), TableCount())];
}

const TTable& TQuorvexDataAccessSystem::TableAt(const NameOrIndex& Table) const
{
    // Every reading method reaches this const overload, so reads never touch the change count.
    return *m_tables[CheckedPosition(TableIndex(Table), TableCount())];
}

namespace {

int ResolveCol(const TTable& table, const NameOrIndex& Col)
{
    if (!Col.IsText())
        return Col.ToInteger();
    const int found = table.FindCol(Col.AsText());
    if (found < 0)
        throw EUnregisteredName(EUnregisteredName::What::ColName);
    return found;
}

int ResolveRow(const TTable& table, const NameOrIndex& Row)
{
    if (!Row.IsText())
        return Row.ToInteger();
    const int found = table.FindRow(Row.AsText());
    if (found < 0)
        throw EUnregisteredName(EUnregisteredName::What::RowName);
    return found;
}

}  // namespace

int TQuorvexDataAccessSystem::ColIndex(const NameOrIndex& Table, const NameOrIndex& Col) const
{
    // Unlike the getters, ColIndex and RowIndex return the resolved position without testing it
    // against the count.
    return ResolveCol(TableAt(Table), Col);
}

int TQuorvexDataAccessSystem::RowIndex(const NameOrIndex& Table, const NameOrIndex& Row) const
{
    return ResolveRow(TableAt(Table), Row);
}

void TQuorvexDataAccessSystem::AddTable(const std::string& Name)
{
    for (const auto& table : m_tables)
        if (table->Name() == Name)
            throw EDuplicateTableName();
    m_tables.push_back(std::make_unique<TTable>(Name));
    // AddTable reaches no table through TableAt, so it raises the count itself.
    ++m_changeCount;
}

void TQuorvexDataAccessSystem::AddCol(const NameOrIndex& Table, const std::string& Name, std::uint8_t ColType)
{
    TTable& table = TableAt(Table);
    // A column being built has the empty name, so the empty name is never compared.
    if (!Name.empty() && table.FindCol(Name) >= 0)
        throw EDuplicateColName();
    table.AppendCol(Name, ColType);
}

void TQuorvexDataAccessSystem::AddRow(const NameOrIndex& Table, const std::string& Name)
{
    TableAt(Table).AddRow(Name);
}

void TQuorvexDataAccessSystem::DeleteRow(const NameOrIndex& Table, const NameOrIndex& Row)
{
    TTable& table = TableAt(Table);
    // The row is resolved and tested against RowCount before removal, and the file text is
    // released only after the removal has succeeded.
    table.RemoveRow(CheckedPosition(ResolveRow(table, Row), table.RowCount()));
    ReleaseFileTextIfUnused();
}

void TQuorvexDataAccessSystem::ClearRows(const NameOrIndex& Table)
{
    TableAt(Table).ClearRows();
    ReleaseFileTextIfUnused();
}

// Only cells refer to the loaded file's texts: without a row in any table
// none is left, and the file's bytes go.
void TQuorvexDataAccessSystem::ReleaseFileTextIfUnused() noexcept
{
    // One row in any table keeps the buffer, since its cells may still point into it.
    for (const auto& table : m_tables)
        if (table->RowCount() > 0)
            return;
    m_fileText.reset();
}

void TQuorvexDataAccessSystem::RenameRow(const NameOrIndex& Table, const NameOrIndex& Row, const std::string& Name)
{
    TTable& table = TableAt(Table);
    // The row's own current name counts too: renaming a row to its name is a duplicate.
    table.CheckRowName(Name);
    table.SetRowName(CheckedPosition(ResolveRow(table, Row), table.RowCount()), Name);
}

int TQuorvexDataAccessSystem::ColCount(const NameOrIndex& Table) const { return TableAt(Table).ColCount(); }

int TQuorvexDataAccessSystem::RowCount(const NameOrIndex& Table) const { return TableAt(Table).RowCount(); }

std::uint8_t TQuorvexDataAccessSystem::GetColType(const NameOrIndex& Table, const NameOrIndex& Col) const
{
    const TTable& table = TableAt(Table);
    return table.Col(CheckedPosition(ResolveCol(table, Col), table.ColCount())).ColType;
}

std::string TQuorvexDataAccessSystem::GetTableName(const NameOrIndex& Table) const { return TableAt(Table).Name(); }

std::string TQuorvexDataAccessSystem::GetColName(const NameOrIndex& Table, const NameOrIndex& Col) const
{
    const TTable& table = TableAt(Table);
    return table.Col(CheckedPosition(ResolveCol(table, Col), table.ColCount())).Name;
}

std::string TQuorvexDataAccessSystem::GetRowName(const NameOrIndex& Table, const NameOrIndex& Row) const
{
    const TTable& table = TableAt(Table);
    return table.RowName(CheckedPosition(ResolveRow(table, Row), table.RowCount()));
}

std::uint8_t TQuorvexDataAccessSystem::GetRowNameRule(const NameOrIndex& Table) const
{
    return TableAt(Table).RowNameRule;
}

void TQuorvexDataAccessSystem::SetRowNameRule(const NameOrIndex& Table, std::uint8_t rule)
{
    // Setting the rule goes through the changing TableAt, so it counts as a change even though no
    // cell moves.
    TableAt(Table).RowNameRule = rule;
}

const CellValue& TQuorvexDataAccessSystem::CellAt(int table, int col, int row) const
{
    // All three positions are tested, outer to inner, so a bad table raises before its columns are
    // looked at.
    const TTable& t = *m_tables[CheckedPosition(table, TableCount())];
    const TCol& c = t.Col(CheckedPosition(col, t.ColCount()));
    return c.Cells[CheckedPosition(row, t.RowCount())].Value;
}

CellValue TQuorvexDataAccessSystem::GetValue(const NameOrIndex& Table, const NameOrIndex& Col,
                                             const NameOrIndex& Row) const
{
    const TTable& table = TableAt(Table);
    const int col = CheckedPosition(ResolveCol(table, Col), table.ColCount());
    const int row = CheckedPosition(ResolveRow(table, Row), table.RowCount());
    return table.Col(col).Cells[row].Value;
}

void TQuorvexDataAccessSystem::SetValue(const NameOrIndex& Table, const NameOrIndex& Col, const NameOrIndex& Row,
                                        const CellValue& Value)
{
    TTable& table = TableAt(Table);
    const int col = CheckedPosition(ResolveCol(table, Col), table.ColCount());
    const int row = CheckedPosition(ResolveRow(table, Row), table.RowCount());
    // FitToColumn decides by the column's type. Only Store writes the fitted value. Unfit raises
    // when StrictTypes is 1 and otherwise leaves the cell as it was, as does any other outcome.
    ColumnFit fit = FitToColumn(table.Col(col).ColType, Value);
    if (fit.outcome == ColumnFit::Store)
        table.PlaceCell(col, row, std::move(fit.value));
    else if (fit.outcome == ColumnFit::Unfit && m_strictTypes == 1)
        throw EIncompatibleTypes();
}

std::string TQuorvexDataAccessSystem::GetValueAsString(const NameOrIndex& Table, const NameOrIndex& Col,
                                                       const NameOrIndex& Row) const
{
    const CellValue value = GetValue(Table, Col, Row);
    // An empty cell reads as the empty string whatever the column type, without calling CellText.
    if (value.IsEmpty())
        return {};
    return CellText(GetColType(Table, Col), value);
}

void TQuorvexDataAccessSystem::SetValueAsString(const NameOrIndex& Table, const NameOrIndex& Col,
                                                const NameOrIndex& Row, const std::string& Text)
{
    // The empty string clears the cell instead of being parsed, so clearing works in every column
    // type: "" on an integer column gives an empty cell.
    if (Text.empty()) {
        SetValue(Table, Col, Row, CellValue());
        return;
    }
    SetValue(Table, Col, Row, ParseCellText(GetColType(Table, Col), Text));
}

std::string TQuorvexDataAccessSystem::SaveToBytes(ScrambleKey Key) const
{
    TStringSink bytes;
    TDocumentFormat::Write(*this, Key, bytes);
    return bytes.Take();
}

TFileIdentity TQuorvexDataAccessSystem::SaveToFile(const std::string& FileName, ScrambleKey Key) const
{
    // The stream goes to the new file as it is made, each piece written
    // while the next is made; a value that cannot be written raises before
    // that file replaces the old one.
    return WriteFileAtomically(FileName, [&](TFileSink& sink) {
        // The pipeline lives inside the lambda, so its writer thread ends before
        // WriteFileAtomically goes on with the sink.
        TPipelinedSink pipeline(sink);
        TDocumentFormat::Write(*this, Key, pipeline);
        // Finish waits for every queued piece and raises a writer failure. Without it the
        // destructor would drop unwritten pieces and the lambda would return as if all were
        // written.
        pipeline.Finish();
    });
}

void TQuorvexDataAccessSystem::LoadFromBytes(std::string_view fileBytes, ScrambleKey Key, const std::string& FileName)
{
    // The caller's bytes are copied into a buffer the store will own, because loaded text cells
    // refer into it and fileBytes may not outlive the store.
    auto file = std::make_unique_for_overwrite<char[]>(fileBytes.size());
    std::copy(fileBytes.begin(), fileBytes.end(), file.get());
    TUnscrambler plain({file.get(), fileBytes.size()}, Key);
    LoadPlain(std::move(file), plain, FileName);
}

TFileIdentity TQuorvexDataAccessSystem::LoadFromFile(const std::string& FileName, ScrambleKey Key, TInputFile::Kinds Kinds)
{
    TInputFile input(FileName, Kinds);
    if (!input.Regular()) {
        LoadFromBytes(input.ReadAll(), Key, FileName);  // a pipe or device: size unknown
    } else {
        // Each piece of the file is read just before it is unscrambled and parsed.
        auto file = std::make_unique_for_overwrite<char[]>(input.Size());
        // The unscrambler calls the lambda to fill the buffer from the file as it goes, so the
        // file is read once, straight into the buffer the store keeps.
        TUnscrambler plain({file.get(), input.Size()}, Key,
                           [&input](char* into, std::size_t size) { return input.Read(into, size); });
        LoadPlain(std::move(file), plain, FileName);
    }
    return input.Identity();
}

void TQuorvexDataAccessSystem::LoadPlain(std::unique_ptr<char[]> file, TUnscrambler& plain,
                                         const std::string& FileName)
{
    // Read into a fresh store and take its content only when all went well:
    // a failed load leaves this store exactly as it was. The loaded texts
    // stay in file, which the store keeps.
    TQuorvexDataAccessSystem loaded;
    // A parse failure raises here, before loaded is given the buffer or this store is touched.
    TDocumentFormat::Read(plain, FileName, loaded);
    loaded.m_fileText = std::move(file);
    loaded.m_extendedForm = plain.Extended();
    // After Swap, loaded holds this store's old content and old buffer, which go when it is
    // destroyed at the end of this call.
    Swap(loaded);
}
