/*
 * Converts a cell between its kinds: empty, integer, boolean, real, currency (an integer scaled by
 * 10000), date-time (held as a double) and text. Text is either owned or a view of bytes held
 * elsewhere (FileText). Assignment makes the target own its text. Numeric conversions go through
 * ToReal unless a kind has an exact path, and failures raise EVariantTypeCast.
 */
#include "store/CellValue.h"

#include "store/Exceptions.h"
#include "store/TextForms.h"

#include <cmath>
#include <limits>

static_assert(sizeof(CellValue) <= 24, "a cell stays small: see CellValue.h");

namespace {

constexpr double kCurrencyScale = 10000.0;
// 2^63: the first double outside the 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

// Round half to even into 32 bits; out of range cannot convert.
std::int32_t RoundToInt32(double value)
{
    const double rounded = std::nearbyint(value);  // default mode: ties to even
    // The negated test also rejects NaN, which fails every comparison. For example, 2.5 rounds to
    // 2, 3.5 rounds to 4, and 2147483648.0 raises.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw EVariantTypeCast();
    return static_cast<std::int32_t>(rounded);
}

std::int64_t RealToScaled(double value)
{
    // Scaling before rounding keeps four decimals: 1.23456 becomes 12346, from 12345.6 rounded.
    const double scaled = std::nearbyint(value * kCurrencyScale);
    // 2^63 itself is excluded because it is one past the largest int64; NaN fails here as well.
    if (!(scaled > -kInt64Limit && scaled < kInt64Limit))
        throw EVariantTypeCast();
    return static_cast<std::int64_t>(scaled);
}

bool EqualsIgnoringAsciiCase(std::string_view a, const char* b)
{
    std::size_t i = 0;
    // Stops at the end of either string and is equal only when both end together, so "tru" and
    // "trues" both fail against "true".
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && !b[i];
}

double TextToReal(std::string_view text)
{
    // Integer syntax is tried first, then the current locale's real format.
    if (auto integer = ParseInteger(text))
        return *integer;
    if (auto real = ParseReal(text, CurrentFormats()))
        return *real;
    throw EVariantTypeCast();
}

}  // namespace

CellValue& CellValue::operator=(const CellValue& other)
{
    if (this != &other)
        m_data = other.OwnedData();
    return *this;
}

CellValue::Data CellValue::OwnedData() const
{
    if (const auto* text = std::get_if<FileText>(&m_data))
        return Data(OwnedText(std::string(text->bytes, text->size)));
    return m_data;
}

std::string_view CellValue::AsText() const
{
    if (const auto* text = std::get_if<FileText>(&m_data))
        return {text->bytes, text->size};
    return std::get<OwnedText>(m_data).View();
}

bool CellValue::operator==(const CellValue& other) const
{
    // Text compares by its bytes, whether owned or a view. Other kinds compare through the
    // variant, so an integer 1 and a real 1.0 differ.
    if (IsText() && other.IsText())
        return AsText() == other.AsText();
    return m_data == other.m_data;
}

CellValue CellValue::Boolean(bool value) { return CellValue(Data(value)); }
CellValue CellValue::Real(double value) { return CellValue(Data(RealBox{value})); }
CellValue CellValue::Currency(std::int64_t scaled) { return CellValue(Data(CurrencyBox{scaled})); }
CellValue CellValue::DateTime(double serial) { return CellValue(Data(DateTimeBox{serial})); }

bool CellValue::IsNumeric() const
{
    const CellKind kind = Kind();
    return kind == CellKind::Integer || kind == CellKind::Real || kind == CellKind::Currency ||
           kind == CellKind::DateTime;
}

double CellValue::ToReal() const
{
    switch (Kind()) {
    case CellKind::Empty: return 0.0;
    case CellKind::Integer: return AsInteger();
    // True is -1, as in ToInteger.
    case CellKind::Boolean: return AsBoolean() ? -1.0 : 0.0;
    case CellKind::Real: return AsReal();
    // For example, a scaled 12345 reads as 1.2345.
    case CellKind::Currency: return static_cast<double>(AsCurrency()) / kCurrencyScale;
    case CellKind::DateTime: return AsDateTime();
    case CellKind::Text: break;
    }
    // Only text gets here; it parses as an integer or a real, or else raises.
    return TextToReal(AsText());
}

std::int32_t CellValue::ToInteger() const
{
    switch (Kind()) {
    case CellKind::Integer: return AsInteger();
    case CellKind::Boolean: return AsBoolean() ? -1 : 0;
    case CellKind::Text:
        // Integer text converts exactly. Other text such as "2.5" goes through ToReal and rounds
        // to 2.
        if (auto integer = ParseInteger(AsText()))
            return *integer;
        break;
    default: break;
    }
    return RoundToInt32(ToReal());
}

std::int64_t CellValue::ToCurrency() const
{
    switch (Kind()) {
    // Exact scaling: 7 becomes 70000, and any int32 times 10000 stays well inside 64 bits.
    case CellKind::Integer: return std::int64_t(AsInteger()) * 10000;
    case CellKind::Currency: return AsCurrency();
    case CellKind::Text:
        // Text that is not a currency amount raises here, with no fallback to reals.
        if (auto amount = ParseCurrency(AsText(), CurrentFormats()))
            return *amount;
        throw EVariantTypeCast();
    default: break;
    }
    return RealToScaled(ToReal());
}

bool CellValue::ToBoolean() const
{
    switch (Kind()) {
    case CellKind::Boolean: return AsBoolean();
    // Currency tests its scaled integer directly; other kinds that are not text compare their real
    // value with zero.
    case CellKind::Currency: return AsCurrency() != 0;
    case CellKind::Text:
        // The words come before numbers: "TRUE" is true, "0" is false through ToReal, and other
        // text raises from ToReal.
        if (EqualsIgnoringAsciiCase(AsText(), "true")) return true;
        if (EqualsIgnoringAsciiCase(AsText(), "false")) return false;
        break;
    default: break;
    }
    return ToReal() != 0.0;
}

std::string CellValue::ToText() const
{
    const LocaleFormats& formats = CurrentFormats();
    switch (Kind()) {
    case CellKind::Empty: return {};
    case CellKind::Integer: return FormatInteger(AsInteger());
    case CellKind::Boolean: return AsBoolean() ? "True" : "False";
    case CellKind::Real: return FormatGeneralReal(AsReal(), formats);
    case CellKind::Currency: return FormatCurrency(AsCurrency(), formats);
    case CellKind::DateTime: return FormatDateTime(AsDateTime(), formats);
    case CellKind::Text: break;
    }
    return std::string(AsText());
}
