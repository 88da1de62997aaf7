#include "store/DocumentFormat.h"

#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/Scrambler.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the file layout is written as host bytes");

namespace {

// The legacy form cannot hold the stream: it is written again in the extended one.
struct NeedsExtendedForm {};

// Gathers the plain stream in a buffer of bounded size; each full buffer is
// scrambled in place and written to the sink, while still in the cache.
class StreamBuilder {
public:
    StreamBuilder(TFileSink& sink, TStreamScrambler& scrambler) : m_sink(sink), m_scrambler(scrambler)
    {
        m_sink.Write(m_scrambler.Header());
        m_buffer.reserve(kPiece);
    }
    template <typename T>
    void Put(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Append(std::string_view(bytes, sizeof(T)));
    }
    void PutText(std::string_view text, const char* what)
    {
        if (text.find('\0') != std::string_view::npos)
            throw ENulInText(what);
        Append(text);
        Append(std::string_view("", 1));
    }
    void PutCell(std::uint8_t colType, const CellValue& value)
    {
        Put<std::uint8_t>(value.IsEmpty() ? 1 : 0);
        if (value.IsEmpty())
            return;
        switch (colType) {
        case ctByte: Put<std::uint8_t>(static_cast<std::uint8_t>(value.ToInteger())); break;
        case ctSmallint: Put<std::int16_t>(static_cast<std::int16_t>(value.ToInteger())); break;
        case ctInteger: Put<std::int32_t>(value.ToInteger()); break;
        case ctBoolean: Put<std::uint8_t>(value.ToBoolean() ? 1 : 0); break;
        case ctSingle: Put<float>(ToSingle(value.ToReal())); break;
        case ctDouble:
        case ctDateTime: Put<double>(value.ToReal()); break;
        case ctCurrency: Put<std::int64_t>(value.ToCurrency()); break;
        case ctString: PutCellText(value); break;
        default: break;
        }
    }
    // A finite real beyond single precision's range would become infinity
    // in the file: it cannot be converted, and the save stops.
    static float ToSingle(double real)
    {
        // Below the largest float and half its last unit, rounding stays finite.
        constexpr double kLimit = double(FLT_MAX) + 0x1p103;
        if (std::isfinite(real) && std::fabs(real) >= kLimit)
            throw EVariantTypeCast();
        return static_cast<float>(real);
    }
    void PutCellText(const CellValue& value)
    {
        constexpr const char* what = "セルのテキスト";
        if (value.IsText())
            PutText(value.AsText(), what);  // no copy of the text
        else
            PutText(value.ToText(), what);
    }
    // Writes what the buffer holds; the stream is complete.
    void Finish() { Flush(); }

private:
    static constexpr std::size_t kPiece = 1 << 18;

    void Append(std::string_view bytes)
    {
        while (m_buffer.size() + bytes.size() > kPiece) {
            const std::size_t room = kPiece - m_buffer.size();
            m_buffer.append(bytes.substr(0, room));
            bytes.remove_prefix(room);
            Flush();
        }
        m_buffer.append(bytes);
    }
    void Flush()
    {
        if (!m_scrambler.Scramble(m_buffer.data(), m_buffer.size()))
            throw NeedsExtendedForm();
        m_sink.WritePiece(m_buffer);
        if (m_buffer.capacity() < kPiece)
            m_buffer.reserve(kPiece);
    }

    TFileSink& m_sink;
    TStreamScrambler& m_scrambler;
    std::string m_buffer;
};

// Whether two of the names are the same. Sorted, not each compared with
// those before it: that takes hours for a file of millions of names.
bool HasDuplicate(std::vector<std::string_view> names)
{
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Smallest sizes of the records, for the count checks.
constexpr std::size_t kMinTableBytes = 1 + 4 + 4 + 1;
constexpr std::size_t kMinRowNameBytes = 1;

// What a file can make the reader hold is bounded by the file's size. No
// count is believed beyond what the bytes left can hold, and no record takes
// more than 36 bytes of memory per byte it takes in the stream:
//   row      1 byte at least (an empty name): its string, 32, and its hash
//            while the rows are indexed, 4; all empty names share one index
//            entry, any other name takes at most 4 entries of 8 bytes
//   cell     1 byte at least (the empty flag): 24 (see CellValue.h); texts
//            stay in the stream
//   column   2 bytes at least besides its cells: 64, with room reserved
//            for the declared count instead of grown by doubling
//   table    10 bytes at least: under 200; with rows, 11 bytes and 128 more
//            for the index's least size
// With the stream, which the store keeps, a file of n bytes makes the store
// hold at most 37 n bytes plus a constant; a pipe's bytes are held twice more
// while it is read (see TQuorvexDataAccessSystem::LoadFromFile).

}  // namespace

// Reads fields from a file being unscrambled as the reading goes.
class TDocumentFormat::StreamCursor {
public:
    StreamCursor(TUnscrambler& plain, const std::string& fileName) : m_plain(plain), m_fileName(fileName) {}

    template <typename T>
    T Get()
    {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, m_plain.Ready().data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }
    std::string GetText() { return std::string(GetTextView()); }
    // A text in place in the plain stream.
    std::string_view GetTextView()
    {
        std::size_t scanned = m_pos;
        for (;;) {
            m_plain.ReadyUpTo(scanned + 1);
            const std::string_view ready = m_plain.Ready();
            const auto end = ready.find('\0', scanned);
            if (end != std::string_view::npos) {
                const std::string_view text = ready.substr(m_pos, end - m_pos);
                m_pos = end + 1;
                return text;
            }
            if (ready.size() == m_plain.Size())
                Fail("テキストの途中でデータが終わっています");
            scanned = ready.size();
        }
    }
    // A record count, which cannot exceed what the remaining bytes can hold
    // when each record takes at least minBytes.
    int GetCount(std::size_t minBytes)
    {
        const std::int32_t count = Get<std::int32_t>();
        if (count <= 0)
            return 0;
        if (static_cast<std::size_t>(count) > (m_plain.Size() - m_pos) / minBytes)
            Fail("件数 " + std::to_string(count) + " に対してデータが足りません");
        return count;
    }
    // A value other than a text; texts are taken in place with GetTextView.
    CellValue GetCellValue(std::uint8_t colType)
    {
        switch (colType) {
        case ctByte: return CellValue(Get<std::uint8_t>());
        case ctSmallint: return CellValue(Get<std::int16_t>());
        case ctInteger: return CellValue(Get<std::int32_t>());
        case ctBoolean: return CellValue::Boolean(Get<std::uint8_t>() != 0);
        case ctSingle: return CellValue::Real(Get<float>());
        case ctDouble: return CellValue::Real(Get<double>());
        case ctCurrency: return CellValue::Currency(Get<std::int64_t>());
        case ctDateTime: return CellValue::DateTime(Get<double>());
        default: return {};
        }
    }

private:
    void Need(std::size_t bytes)
    {
        m_plain.ReadyUpTo(m_pos + bytes);
        if (m_plain.Ready().size() - m_pos < bytes)
            Fail("位置 " + std::to_string(m_pos) + " でデータが終わっています");
    }
    [[noreturn]] void Fail(const std::string& detail) { throw EDamagedDocument(m_fileName, detail); }

    TUnscrambler& m_plain;
    const std::string& m_fileName;
    std::size_t m_pos = 0;
};

void TDocumentFormat::Write(const TQuorvexDataAccessSystem& store, ScrambleKey key, TFileSink& sink)
{
    // A legacy attempt fails only at the first byte it cannot hold, which
    // in a document is often a date near the end of the stream: a store
    // whose file was in the extended form starts with that form, and checks
    // as it goes that the legacy form could not hold the stream.
    if (store.m_extendedForm) {
        TStreamScrambler extended(key, true);
        WritePlain(store, sink, extended);
        if (!extended.LegacyRepresentable())
            return;
        sink.Rewind();
    }
    store.m_extendedForm = WriteLegacyElseExtended(store, key, sink);
}

bool TDocumentFormat::WriteLegacyElseExtended(const TQuorvexDataAccessSystem& store, ScrambleKey key,
                                              TFileSink& sink)
{
    // Nearly every small stream has a legacy form; the one that has not is
    // found out as it is written and written again from the start.
    try {
        TStreamScrambler legacy(key, false);
        WritePlain(store, sink, legacy);
        return false;
    } catch (const NeedsExtendedForm&) {
        sink.Rewind();
        TStreamScrambler extended(key, true);
        WritePlain(store, sink, extended);
        return true;
    }
}

void TDocumentFormat::WritePlain(const TQuorvexDataAccessSystem& store, TFileSink& sink, TStreamScrambler& scrambler)
{
    StreamBuilder out(sink, scrambler);
    out.Put<std::uint8_t>(store.m_strictTypes);
    out.Put<std::int32_t>(store.TableCount());
    for (const auto& table : store.m_tables) {
        out.PutText(table->Name(), "テーブル名");
        out.Put<std::int32_t>(table->RowCount());
        for (int row = 0; row < table->RowCount(); ++row)
            out.PutText(table->RowName(row), "行名");
        out.Put<std::int32_t>(table->ColCount());
        for (int col = 0; col < table->ColCount(); ++col) {
            const TCol& column = table->Col(col);
            out.Put<std::uint8_t>(column.ColType);
            out.PutText(column.Name, "列名");
            for (int row = 0; row < static_cast<int>(column.Cells.size()); ++row) {
                try {
                    out.PutCell(column.ColType, column.Cells[row].Value);
                } catch (const ENulInText&) {
                    // Name the row (the memo) and the column it is in.
                    throw ENulInText("行 \"" + Cp932ToUtf8(table->RowName(row)) + "\" の列 " +
                                     Cp932ToUtf8(column.Name) + " のテキスト");
                }
            }
        }
        out.Put<std::uint8_t>(table->RowNameRule);
    }
    out.Finish();
}

void TDocumentFormat::Read(TUnscrambler& plain, const std::string& fileName, TQuorvexDataAccessSystem& store)
{
    StreamCursor in(plain, fileName);
    store.m_strictTypes = in.Get<std::uint8_t>();
    const int tableCount = in.GetCount(kMinTableBytes);
    store.m_tables.reserve(static_cast<std::size_t>(tableCount));
    for (int table = 0; table < tableCount; ++table)
        ReadTable(in, *store.m_tables.emplace_back(std::make_unique<TTable>(in.GetText())));
    std::vector<std::string_view> names;
    for (const auto& table : store.m_tables)
        names.push_back(table->Name());
    if (HasDuplicate(std::move(names)))
        throw EDuplicateTableName();
}

void TDocumentFormat::ReadTable(StreamCursor& in, TTable& loaded)
{
    const int rowCount = in.GetCount(kMinRowNameBytes);
    std::vector<std::string> rowNames(static_cast<std::size_t>(rowCount));
    for (std::string& name : rowNames)
        name = in.GetText();
    loaded.AddRows(std::move(rowNames));
    // Each column record takes its type, its name and one flag per row.
    const int colCount = in.GetCount(2 + static_cast<std::size_t>(rowCount));
    loaded.ReserveCols(colCount);
    for (int col = 0; col < colCount; ++col)
        ReadColumn(in, loaded);
    std::vector<std::string_view> names;
    for (int col = 0; col < colCount; ++col)
        if (!loaded.Col(col).Name.empty())  // never compared (see AddCol)
            names.push_back(loaded.Col(col).Name);
    if (HasDuplicate(std::move(names)))
        throw EDuplicateColName();
    loaded.RowNameRule = in.Get<std::uint8_t>();
}

void TDocumentFormat::ReadColumn(StreamCursor& in, TTable& loaded)
{
    const auto colType = in.Get<std::uint8_t>();
    loaded.AppendCol(in.GetText(), colType);
    TCol& column = loaded.Col(loaded.ColCount() - 1);
    for (TElement& cell : column.Cells) {
        const bool empty = in.Get<std::uint8_t>() != 0;
        if (empty)
            continue;
        if (colType == ctString)
            cell.Value.SetInFileText(in.GetTextView());
        else
            cell.Value = in.GetCellValue(colType);
    }
}
