/*
 * Converts texts between the editor, which uses QString with LF line ends, and the document, which
 * holds code page 932 bytes with CR LF, for single texts and for keyword lists. DocumentText and
 * EditorText pair the encoding with the line-end change, so a round trip gives back the editor's
 * lines.
 */
#include "app/MemoText.h"

#include "store/Cp932Codec.h"

std::string ToDocument(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}

QString FromDocument(const std::string& bytes)
{
    return QString::fromStdString(Cp932ToUtf8(bytes));
}

std::vector<std::string> ToDocument(const QStringList& keywords)
{
    std::vector<std::string> converted;
    converted.reserve(static_cast<std::size_t>(keywords.size()));
    for (const QString& keyword : keywords)
        converted.push_back(ToDocument(keyword));
    return converted;
}

QStringList FromDocument(const std::vector<std::string>& keywords)
{
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(keywords.size()));
    for (const std::string& keyword : keywords)
        converted << FromDocument(keyword);
    return converted;
}

std::string DocumentText(const QString& editorText)
{
    // Only LF is rewritten, because the editor holds no CR: "a\nb" becomes "a\r\nb" before the
    // encoding.
    return ToDocument(QString(editorText).replace(u'\n', QStringLiteral("\r\n")));
}

QString EditorText(const std::string& documentText)
{
    return EditorLines(FromDocument(documentText));
}

QString EditorLines(const QString& text)
{
    // CR LF must be replaced before a lone CR; in the other order "a\r\nb" would become "a\n\nb",
    // two breaks instead of one. "a\r\nb\rc" gives "a\nb\nc".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}
