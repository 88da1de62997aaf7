/*
 * Formats memo rows for output, reading their texts through the member decoder, which reports
 * undecodable bytes as it goes. In text form a summary is the title line and a memo is its text
 * with CR LF turned into LF. In JSON form both become one object per line built by JsonObject, and
 * its "updated" value comes from the row's update cell. That value is an ISO date, or null when
 * the cell holds no date-time or a date outside the years 1 to 9999.
 */
#include "cli/MemoPrinter.h"

#include "cli/JsonText.h"
#include "cli/LineBreaks.h"
#include "store/MemoDocument.h"
#include "store/TextForms.h"

#include <optional>

namespace {

// "2023-03-15", with "T13:02:03" when the time of day is not midnight;
// none outside the years 1 to 9999.
std::optional<std::string> IsoDateTime(double serial)
{
    int year = 0, month = 0, day = 0;
    // DecodeDate fails for serials outside the representable years; the caller then reports the
    // memo and writes null.
    if (!DecodeDate(serial, year, month, day))
        return std::nullopt;
    LocaleFormats iso;
    iso.ShortDateFormat = "yyyy-MM-dd";
    // The quoted T is literal, so a stamp with a time formats as "2023-03-15 T13:02:03" and, with
    // the blank erased below, becomes "2023-03-15T13:02:03".
    iso.LongTimeFormat = "'T'HH:mm:ss";
    std::string text = FormatDateTime(serial, iso);
    // The time follows the date after a blank.
    if (const std::size_t blank = text.find(' '); blank != std::string::npos)
        text.erase(blank, 1);
    return text;
}

}  // namespace

TMemoPrinter::TMemoPrinter(const TQuorvexDataAccessSystem& store, CommandIo& io, Form form)
    : m_store(store), m_io(io), m_decoder(store, io), m_form(form)
{
}

void TMemoPrinter::PrintSummary(int row)
{
    if (m_form == Form::Json)
        m_io.out << JsonObject(row, false) << '\n';
    else
        m_io.PrintLine(m_decoder.Title(row));
}

void TMemoPrinter::PrintMemo(int row)
{
    if (m_form == Form::Json)
        m_io.out << JsonObject(row, true) << '\n';
    else
        m_io.PrintText(CrLfToLf(m_decoder.Text(row)));
}

void TMemoPrinter::PrintKeywords(int row)
{
    for (const std::string& keyword : m_decoder.Keywords(row))
        m_io.PrintLine(keyword);
}

std::string TMemoPrinter::JsonObject(int row, bool withText)
{
    std::string object = "{\"title\":" + JsonString(m_decoder.Title(row)) + ",\"keywords\":[";
    const char* separator = "";
    for (const std::string& keyword : m_decoder.Keywords(row)) {
        object += separator + JsonString(keyword);
        separator = ",";
    }
    object += "],\"updated\":" + JsonUpdated(row);
    if (withText)
        object += ",\"text\":" + JsonString(m_decoder.Text(row));
    return object + "}";
}

std::string TMemoPrinter::JsonUpdated(int row)
{
    const CellValue updated = m_store.GetValue(MemoLayout::Table, MemoLayout::Update, row);
    if (updated.Kind() != CellKind::DateTime)
        return "null";
    const std::optional<std::string> iso = IsoDateTime(updated.AsDateTime());
    if (!iso) {
        m_io.Message("メモ \"" + m_decoder.MessageTitle(row) +
                     "\" の更新日は日付として表せないため、null として出力します");
        return "null";
    }
    return JsonString(*iso);
}
