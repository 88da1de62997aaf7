/*
 * Holds an INI file as an ordered list of sections, each a list of raw lines, and converts it to
 * and from text. FromText drops blank lines, comment lines and lines before the first header, and
 * keeps other lines verbatim. ToText writes every section back with CRLF endings and a blank line
 * after each. Lookups compare section and key names with SameTextAscii and take the first match.
 * SetValue validates its input before replacing or appending a key=value line.
 */
#include "saveprop/IniDocument.h"

#include "saveprop/AsciiText.h"
#include "saveprop/SavePropError.h"

#include <algorithm>

namespace {

// A line break would end the line, and a NUL would make the whole file
// read as no text (see TIniFileText::Decode); other control characters are
// stored as they are.
bool HasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
}

bool IsSectionHeader(QStringView line)
{
    // At least two characters, so a lone "[" is an ordinary line while "[]" is a header with an
    // empty name.
    return line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']');
}

} // namespace

TIniDocument TIniDocument::FromText(QStringView text)
{
    TIniDocument document;
    TIniSection* current = nullptr;
    qsizetype start = 0;
    // The <= gives text ending in a line break one more pass for an empty final line, which is
    // skipped; empty text yields no sections.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        // CRLF is consumed as one break, while a lone CR or LF also ends a line, so CR CR between
        // two lines leaves an empty line that is skipped.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;

        // Only a semicolon in the first column marks a comment; nothing is trimmed, so a line
        // starting with a space and then ";" is kept.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (IsSectionHeader(line)) {
            // Repeated headers each get a section, and lookups find only the first.
            document.m_sections.push_back({line.sliced(1, line.size() - 2).toString(), {}});
            current = &document.m_sections.back();
        } else if (current) {
            // Lines before the first header belong to no section and are dropped.
            current->lines.append(line.toString());
        }
    }
    return document;
}

QString TIniDocument::ToText() const
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const TIniSection& section : m_sections) {
        text += u'[' + section.name + u']' + lineEnd;
        for (const QString& line : section.lines)
            text += line + lineEnd;
        text += lineEnd;
    }
    return text;
}

QStringView TIniDocument::LineName(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QStringView() : line.first(equals);
}

QStringView TIniDocument::LineValue(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QStringView() : line.sliced(equals + 1);
}

const TIniSection* TIniDocument::FindSection(QStringView name) const
{
    for (const TIniSection& section : m_sections) {
        if (SameTextAscii(section.name, name))
            return &section;
    }
    return nullptr;
}

TIniSection* TIniDocument::SectionToChange(QStringView name)
{
    // Reuses the const search; the cast applies to an element of this non-const object.
    return const_cast<TIniSection*>(std::as_const(*this).FindSection(name));
}

qsizetype TIniDocument::FindKeyLine(const TIniSection& section, QStringView key)
{
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        const QString& line = section.lines[i];
        // Lines without "=" have a null name; the contains check keeps them from matching an empty
        // key.
        if (line.contains(u'=') && SameTextAscii(LineName(line), key))
            return i;
    }
    return -1;
}

std::optional<QString> TIniDocument::Value(QStringView section, QStringView key) const
{
    const TIniSection* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const qsizetype index = FindKeyLine(*found, key);
    if (index < 0)
        return std::nullopt;
    // The value is everything after the first "=", so a=b=c gives b=c.
    return LineValue(found->lines[index]).toString();
}

void TIniDocument::CheckEntry(const QString& section, const QString& key, const QString& value)
{
    if (HasControlCharacter(section))
        throw ESavePropError(QStringLiteral("設定のセクション名に改行や制御文字は使えません: %1").arg(section));
    // These rules keep a written line from reading back differently: "=" would move the name/value
    // split, and a leading ";" or "[" would read as a comment or a header.
    if (HasControlCharacter(key) || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
        throw ESavePropError(QStringLiteral("設定のキー名 %1 は使えません (改行、制御文字と \"=\" は使えず、\";\" と \"[\" で始めることもできません)").arg(key));
    if (HasControlCharacter(value))
        throw ESavePropError(QStringLiteral("設定の値に改行や制御文字は使えません (セクション名 %1、キー名 %2)").arg(section, key));
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    CheckEntry(section, key, value);
    TIniSection* target = SectionToChange(section);
    if (!target) {
        // A new section goes at the end, and ToText writes it there.
        m_sections.push_back({section, {}});
        target = &m_sections.back();
    }
    const QString line = key + u'=' + value;
    const qsizetype index = FindKeyLine(*target, key);
    // The matching line is replaced whole, so its name takes the case given here.
    if (index >= 0)
        target->lines[index] = line;
    else
        target->lines.append(line);
}

void TIniDocument::ClearSection(QStringView name)
{
    // Keeps the header; an absent section is not created.
    if (TIniSection* section = SectionToChange(name))
        section->lines.clear();
}

QStringList TIniDocument::PrefixedValues(QStringView section, QStringView key) const
{
    QStringList values;
    const TIniSection* found = FindSection(section);
    if (!found)
        return values;
    for (const QString& line : found->lines) {
        const QStringView name = LineName(line);
        // This prefix test is case-sensitive, unlike the section lookup above.
        if (line.contains(u'=') && name.startsWith(key))
            values.append(LineValue(line).toString());
    }
    return values;
}
