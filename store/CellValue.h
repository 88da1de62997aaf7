#pragma once
// The tagged value one cell of the table store holds, and the value the
// store's operations take and return. Conversions between kinds follow the
// usual variant rules: numbers read as text in their decimal form, text
// reads as a number only when it is one, reals round to integers with ties
// to even, and a conversion that cannot be made raises EVariantTypeCast.
//
// A text cell read from a document file refers to the store's copy of the
// file instead of holding its own bytes, so that loading allocates nothing
// per cell. Such a value stays inside its store: moving it keeps the
// reference (the store moves cells among its own), copying it copies the
// bytes, so every value a caller receives owns its text. A text the value
// owns is kept out of line: every cell of a table then takes 24 bytes, which
// bounds what a file of empty cells, one byte each, makes the store hold.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

enum class CellKind : std::uint8_t { Empty, Integer, Boolean, Real, Currency, DateTime, Text };

class CellValue {
public:
    CellValue() = default;
    CellValue(int value) : m_data(std::int32_t(value)) {}
    CellValue(const char* text) : m_data(OwnedText(text)) {}
    CellValue(std::string text) : m_data(OwnedText(std::move(text))) {}
    CellValue(const CellValue& other) : m_data(other.OwnedData()) {}
    CellValue(CellValue&&) noexcept = default;
    CellValue& operator=(const CellValue& other);
    CellValue& operator=(CellValue&&) noexcept = default;

    static CellValue Boolean(bool value);
    static CellValue Real(double value);
    // Currency is the amount times 10,000 (four fixed decimals).
    static CellValue Currency(std::int64_t scaled);
    // Days since 1899-12-30 00:00; the fraction is the time of day.
    static CellValue DateTime(double serial);

    CellKind Kind() const { return InFile() ? CellKind::Text : static_cast<CellKind>(m_data.index()); }
    bool IsEmpty() const { return Kind() == CellKind::Empty; }
    bool IsText() const { return Kind() == CellKind::Text; }
    bool IsNumeric() const;

    // Raw access; each requires the matching kind.
    std::int32_t AsInteger() const { return std::get<std::int32_t>(m_data); }
    bool AsBoolean() const { return std::get<bool>(m_data); }
    double AsReal() const { return std::get<RealBox>(m_data).value; }
    std::int64_t AsCurrency() const { return std::get<CurrencyBox>(m_data).scaled; }
    double AsDateTime() const { return std::get<DateTimeBox>(m_data).serial; }
    std::string_view AsText() const;

    // Variant conversions; each raises EVariantTypeCast when it cannot convert.
    double ToReal() const;
    std::int32_t ToInteger() const;
    std::int64_t ToCurrency() const;
    bool ToBoolean() const;
    std::string ToText() const;

    bool operator==(const CellValue& other) const;

private:
    friend class TDocumentFormat;
    // Makes this a text in bytes its store keeps for as long as it holds
    // the value.
    void SetInFileText(std::string_view text) { m_data.emplace<FileText>(FileText{text.data(), text.size()}); }

    struct FileText {
        const char* bytes;
        std::size_t size;
        bool operator==(const FileText&) const = default;
    };
    // Copies copy the text; a moved-from one reads as the empty text.
    class OwnedText {
    public:
        explicit OwnedText(std::string text) : m_text(std::make_unique<std::string>(std::move(text))) {}
        OwnedText(const OwnedText& other) : OwnedText(std::string(other.View())) {}
        OwnedText(OwnedText&&) noexcept = default;
        OwnedText& operator=(const OwnedText& other) { return *this = OwnedText(other); }
        OwnedText& operator=(OwnedText&&) noexcept = default;
        std::string_view View() const { return m_text ? std::string_view(*m_text) : std::string_view(); }
        bool operator==(const OwnedText& other) const { return View() == other.View(); }

    private:
        std::unique_ptr<std::string> m_text;
    };
    struct RealBox { double value; bool operator==(const RealBox&) const = default; };
    struct CurrencyBox { std::int64_t scaled; bool operator==(const CurrencyBox&) const = default; };
    struct DateTimeBox { double serial; bool operator==(const DateTimeBox&) const = default; };
    using Data =
        std::variant<std::monostate, std::int32_t, bool, RealBox, CurrencyBox, DateTimeBox, OwnedText, FileText>;
    explicit CellValue(Data data) : m_data(std::move(data)) {}
    bool InFile() const { return std::holds_alternative<FileText>(m_data); }
    Data OwnedData() const;
    Data m_data;
};

// How a caller addresses a table, a column or a row: a text value is a name
// (compared exactly), any other value is a zero-based position.
using NameOrIndex = CellValue;
