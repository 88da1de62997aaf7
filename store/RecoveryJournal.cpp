/*
 * Encodes a TRecoveryJournal to bytes and decodes it back. The body holds the document file name,
 * its identity and the modified flag, then counted lists of memo operations, base memos and
 * windows, each written in a fixed order that the matching reader repeats. Encode frames the body
 * with magic, a 32-bit version, a 64-bit body length and a trailing 64-bit FNV-1a hash of the
 * body. Decode checks that frame before parsing and raises EJournalDamaged on any inconsistency.
 */
#include "store/RecoveryJournal.h"

#include "store/Exceptions.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
constexpr std::string_view Magic("VLRJ\r\n\x1a\n", 8);
// Magic, version and body length.
constexpr std::size_t HeaderSize = Magic.size() + 4 + 8;
// With the eight-byte magic the header is 20 bytes, so a journal with a 10-byte body is 20 + 10 +
// 8 = 38 bytes long.
constexpr std::size_t HashSize = 8;

std::uint64_t Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

class TWriter {
public:
    // Writes the low sizeof(T) bytes, least significant first: a std::uint32_t 0x01020304 becomes
    // 04 03 02 01. A negative signed value is widened with its sign and cut back to its own width.
    template <typename T> void Number(T value)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
    }
    void Flag(bool value) { Number<std::uint8_t>(value ? 1 : 0); }
    // The double's bits are copied unchanged, so every value, NaN and negative zero included,
    // reads back exactly.
    void Real(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Number(bits);
    }
    // A 32-bit length precedes the bytes, so no terminator is needed and a text may hold any byte.
    void Text(std::string_view text)
    {
        Number(static_cast<std::uint32_t>(text.size()));
        m_bytes.append(text);
    }
    void Texts(const std::vector<std::string>& texts)
    {
        Number(static_cast<std::uint32_t>(texts.size()));
        for (const std::string& text : texts)
            Text(text);
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Every read is checked against the end: a count or a length that runs
// past it is damage, never a read beyond the bytes.
class TReader {
public:
    explicit TReader(std::string_view bytes) : m_bytes(bytes) {}

    template <typename T> T Number()
    {
        Need(sizeof(T));
        // Rebuilds the little-endian value. The cast to T restores a signed value from its bits,
        // so a std::int64_t of -1 comes back from eight 0xFF bytes.
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += sizeof(T);
        return static_cast<T>(value);
    }
    bool Flag()
    {
        const auto value = Number<std::uint8_t>();
        // Only 0 and 1 are accepted, so each flag has one encoding and any other byte is damage.
        if (value > 1)
            throw EJournalDamaged();
        return value == 1;
    }
    double Real()
    {
        const auto bits = Number<std::uint64_t>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string Text()
    {
        const auto size = Number<std::uint32_t>();
        // The length is checked before substr, so a length past the end raises instead of yielding
        // a shortened text.
        Need(size);
        std::string text(m_bytes.substr(m_pos, size));
        m_pos += size;
        return text;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts(Count());
        for (std::string& text : texts)
            text = Text();
        return texts;
    }
    // A count of items, each at least four bytes long.
    std::size_t Count()
    {
        const auto count = Number<std::uint32_t>();
        // Rejects a count that cannot fit before any vector is sized. With 12 bytes left, a count
        // of 4 needs at least 16 and raises, so a damaged count never causes a huge allocation.
        if (count > (m_bytes.size() - m_pos) / 4)
            throw EJournalDamaged();
        return count;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    void Need(std::size_t size) const
    {
        if (size > m_bytes.size() - m_pos)
            throw EJournalDamaged();
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

void WriteIdentity(TWriter& out, const TFileIdentity& identity)
{
    const TFileIdentity::TParts parts = identity.Parts();
    out.Flag(parts.exists);
    out.Number(parts.device);
    out.Number(parts.inode);
    out.Number(parts.size);
    out.Number(parts.modifiedNs);
}

TFileIdentity ReadIdentity(TReader& in)
{
    TFileIdentity::TParts parts;
    parts.exists = in.Flag();
    parts.device = in.Number<std::uint64_t>();
    parts.inode = in.Number<std::uint64_t>();
    parts.size = in.Number<std::int64_t>();
    parts.modifiedNs = in.Number<std::int64_t>();
    return TFileIdentity::FromParts(parts);
}

void WriteOperation(TWriter& out, const TMemoOperation& operation)
{
    // Every field is written whatever the kind, so the reader needs no per-kind layout.
    out.Number(static_cast<std::uint8_t>(operation.kind));
    out.Text(operation.memo.Title);
    out.Texts(operation.memo.Keywords);
    out.Text(operation.memo.Text);
    out.Real(operation.updateSerial);
    out.Text(operation.newTitle);
}

std::shared_ptr<const TMemoOperation> ReadOperation(TReader& in)
{
    auto operation = std::make_shared<TMemoOperation>();
    const auto kind = in.Number<std::uint8_t>();
    // Kinds 1 to 4 are the four values of TMemoOperation::Kind; anything else is damage rather
    // than an unnamed enum value.
    if (kind < 1 || kind > 4)
        throw EJournalDamaged();
    operation->kind = static_cast<TMemoOperation::Kind>(kind);
    operation->memo.Title = in.Text();
    operation->memo.Keywords = in.Texts();
    operation->memo.Text = in.Text();
    operation->updateSerial = in.Real();
    operation->newTitle = in.Text();
    return operation;
}

void WriteCell(TWriter& out, const CellValue& cell)
{
    out.Number(static_cast<std::uint8_t>(cell.Kind()));
    switch (cell.Kind()) {
    case CellKind::Empty: return;
    // The int goes out as its 32-bit bits and ReadCell casts them back, so -1 is FF FF FF FF both
    // ways.
    case CellKind::Integer: out.Number(static_cast<std::uint32_t>(cell.AsInteger())); return;
    case CellKind::Boolean: out.Flag(cell.AsBoolean()); return;
    case CellKind::Real: out.Real(cell.AsReal()); return;
    case CellKind::Currency: out.Number(cell.AsCurrency()); return;
    case CellKind::DateTime: out.Real(cell.AsDateTime()); return;
    case CellKind::Text: out.Text(cell.AsText()); return;
    }
}

CellValue ReadCell(TReader& in)
{
    switch (static_cast<CellKind>(in.Number<std::uint8_t>())) {
    case CellKind::Empty: return CellValue();
    case CellKind::Integer: return CellValue(static_cast<int>(in.Number<std::uint32_t>()));
    case CellKind::Boolean: return CellValue::Boolean(in.Flag());
    case CellKind::Real: return CellValue::Real(in.Real());
    case CellKind::Currency: return CellValue::Currency(in.Number<std::int64_t>());
    case CellKind::DateTime: return CellValue::DateTime(in.Real());
    case CellKind::Text: return CellValue(in.Text());
    }
    // A kind byte naming none of the cases ends here as damage.
    throw EJournalDamaged();
}

void WriteBaseMemo(TWriter& out, const TJournalBaseMemo& memo)
{
    out.Text(memo.name);
    // No cell count is written: the reader fills as many cells as a fresh TJournalBaseMemo holds,
    // so both sides must agree on that number.
    for (const CellValue& cell : memo.cells)
        WriteCell(out, cell);
}

TJournalBaseMemo ReadBaseMemo(TReader& in)
{
    TJournalBaseMemo memo;
    memo.name = in.Text();
    for (CellValue& cell : memo.cells)
        cell = ReadCell(in);
    return memo;
}

void WriteWindow(TWriter& out, const TJournalWindow& window)
{
    out.Text(window.caption);
    out.Text(window.title);
    out.Text(window.documentTitle);
    out.Flag(window.stored);
    out.Texts(window.keywords);
    out.Text(window.text);
}

TJournalWindow ReadWindow(TReader& in)
{
    TJournalWindow window;
    window.caption = in.Text();
    window.title = in.Text();
    window.documentTitle = in.Text();
    window.stored = in.Flag();
    window.keywords = in.Texts();
    window.text = in.Text();
    return window;
}

std::string EncodeBody(const TRecoveryJournal& journal)
{
    TWriter out;
    out.Text(journal.documentFile);
    WriteIdentity(out, journal.identity);
    out.Flag(journal.documentModified);
    out.Number(static_cast<std::uint32_t>(journal.operations.size()));
    for (const auto& operation : journal.operations)
        WriteOperation(out, *operation);
    out.Number(static_cast<std::uint32_t>(journal.baseMemos.size()));
    for (const TJournalBaseMemo& memo : journal.baseMemos)
        WriteBaseMemo(out, memo);
    out.Number(static_cast<std::uint32_t>(journal.windows.size()));
    for (const TJournalWindow& window : journal.windows)
        WriteWindow(out, window);
    return std::move(out.Bytes());
}

TRecoveryJournal DecodeBody(std::string_view body)
{
    TReader in(body);
    TRecoveryJournal journal;
    journal.documentFile = in.Text();
    journal.identity = ReadIdentity(in);
    journal.documentModified = in.Flag();
    // Each list count passes Count's size check before any item is read.
    for (std::size_t n = in.Count(); n > 0; --n)
        journal.operations.push_back(ReadOperation(in));
    for (std::size_t n = in.Count(); n > 0; --n)
        journal.baseMemos.push_back(ReadBaseMemo(in));
    for (std::size_t n = in.Count(); n > 0; --n)
        journal.windows.push_back(ReadWindow(in));
    // Trailing bytes after the last window are damage, so a body must be consumed exactly.
    if (!in.AtEnd())
        throw EJournalDamaged();
    return journal;
}
}  // namespace

std::string TRecoveryJournal::Encode() const
{
    const std::string body = EncodeBody(*this);
    TWriter out;
    out.Bytes().append(Magic);
    out.Number(static_cast<std::uint32_t>(Version));
    out.Number(static_cast<std::uint64_t>(body.size()));
    out.Bytes().append(body);
    // The hash covers only the body; the header is checked by its magic, version and length
    // instead.
    out.Number(Fnv1a64(body));
    return std::move(out.Bytes());
}

TRecoveryJournal TRecoveryJournal::Decode(const std::string& bytes)
{
    // The size check comes first, so the fixed-size header reads below cannot run short.
    if (bytes.size() < HeaderSize + HashSize || std::string_view(bytes).substr(0, Magic.size()) != Magic)
        throw EJournalDamaged();
    TReader header(std::string_view(bytes).substr(Magic.size(), HeaderSize - Magic.size()));
    const auto version = header.Number<std::uint32_t>();
    // A newer version raises EJournalVersion rather than EJournalDamaged, even when its length
    // would not match.
    if (version > Version)
        throw EJournalVersion(version);
    const auto bodySize = header.Number<std::uint64_t>();
    // The stated length must account for every byte between header and hash, with nothing missing
    // or left over.
    if (version == 0 || bodySize != bytes.size() - HeaderSize - HashSize)
        throw EJournalDamaged();
    const std::string_view body = std::string_view(bytes).substr(HeaderSize, bodySize);
    TReader hash(std::string_view(bytes).substr(HeaderSize + bodySize));
    // The hash is compared before DecodeBody, so a body that fails it is never parsed.
    if (hash.Number<std::uint64_t>() != Fnv1a64(body))
        throw EJournalDamaged();
    return DecodeBody(body);
}
