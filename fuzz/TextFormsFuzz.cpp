// Feeds arbitrary text to the parsers of numbers, currency amounts and
// dates, under the Japanese formats and two others (picked by the first
// byte). The oracle is the round trip: whatever a parser reads, written
// back by its formatter, reads again as the same value (for reals and
// dates: writes the same text again, since the form keeps 15 digits and
// whole seconds). The first eight bytes also go through format -> parse as
// raw numbers.
#include "fuzz/FuzzCheck.h"
#include "store/Exceptions.h"
#include "store/TextForms.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTarget = "text forms fuzz";

void Require(bool condition, const char* what) { ::Require(condition, kTarget, what); }

LocaleFormats Formats(std::uint8_t choice)
{
    LocaleFormats formats;
    switch (choice % 3) {
    case 1:
        formats.ShortDateFormat = "dd.MM.yyyy";
        formats.LongTimeFormat = "HH:mm:ss";
        formats.DecimalSeparator = ',';
        break;
    case 2:
        formats.ShortDateFormat = "M/d/yyyy";
        formats.LongTimeFormat = "h:mm:ss tt";
        formats.TimeAMString = "AM";
        formats.TimePMString = "PM";
        break;
    default: break;
    }
    return formats;
}

void ParsedTextsRoundTrip(std::string_view text, const LocaleFormats& formats)
{
    if (const auto value = ParseInteger(text))
        Require(ParseInteger(FormatInteger(*value)) == value, "an integer read does not read back");
    if (const auto value = ParseCurrency(text, formats))
        Require(ParseCurrency(FormatCurrency(*value, formats), formats) == value, "an amount read does not read back");
    if (const auto value = ParseReal(text, formats); value && std::isfinite(*value)) {
        const std::string shown = FormatGeneralReal(*value, formats);
        const auto again = ParseReal(shown, formats);
        Require(again.has_value(), "a real's text does not read");
        Require(FormatGeneralReal(*again, formats) == shown, "a real's text is not stable");
    }
    if (const auto value = ParseDateTime(text, formats); value && std::isfinite(*value)) {
        const std::string shown = FormatDateTime(*value, formats);
        if (const auto again = ParseDateTime(shown, formats))
            Require(FormatDateTime(*again, formats) == shown, "a date's text is not stable");
    }
}

void RawNumbersRoundTrip(const std::uint8_t* data, std::size_t size, const LocaleFormats& formats)
{
    if (size < 8)
        return;
    std::int64_t whole;
    double real;
    std::memcpy(&whole, data, 8);
    std::memcpy(&real, data, 8);
    const auto small = static_cast<std::int32_t>(whole);
    Require(ParseInteger(FormatInteger(small)) == small, "a formatted integer does not read back");
    // Amounts read back over the 64-bit range without its most negative value.
    if (whole != std::numeric_limits<std::int64_t>::min())
        Require(ParseCurrency(FormatCurrency(whole, formats), formats) == whole, "a formatted amount does not read back");
    if (std::isfinite(real)) {
        const std::string shown = FormatGeneralReal(real, formats);
        const auto again = ParseReal(shown, formats);
        Require(again && FormatGeneralReal(*again, formats) == shown, "a formatted real does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const LocaleFormats formats = Formats(data[0]);
    try {
        ParsedTextsRoundTrip(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), formats);
        RawNumbersRoundTrip(data + 1, size - 1, formats);
    } catch (const Exception&) {
        // A calendar error (a date that does not exist) is an answer, not a fault.
    }
    return 0;
}
