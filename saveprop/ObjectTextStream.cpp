/*
 * Converts a QObject's stored properties to and from a line-based text form: a frame line "object"
 * plus the class name, one "path = value" line per property indented by two spaces, and a closing
 * "end". Writing walks the meta-object properties recursively, naming nested object properties
 * with dotted paths; reading parses each statement, follows the dotted path back through object
 * properties with ResolvePath and sets the value through Apply. Strings use quoted runs with
 * doubled apostrophes and #n codes for control characters; string lists span several lines between
 * "(" and ")". Any malformed line raises ESavePropError naming that line.
 */
#include "saveprop/ObjectTextStream.h"

#include "saveprop/PublishedProperty.h"
#include "saveprop/SavePropError.h"
#include "saveprop/ValueText.h"

#include <QObject>
#include <QVariant>

namespace {

const QString kIndent = QStringLiteral("  ");
const QString kAssign = QStringLiteral(" = ");
const QString kEnd = QStringLiteral("end");

QString FrameLine(const QObject& root)
{
    return QStringLiteral("object ") + QString::fromUtf8(root.metaObject()->className());
}

bool IsControl(char16_t c)
{
    // C0 controls and DEL are written as #n codes, so a value never spans lines.
    return c < 0x20 || c == 0x7F;
}

QString Quote(const QString& text)
{
    // Quoted runs close and reopen around each control character, e.g. "it's", LF, "x" becomes
    // 'it''s'#10'x'.
    QString out;
    bool quoted = false;
    for (QChar c : text) {
        if (IsControl(c.unicode())) {
            if (quoted)
                out += u'\'';
            quoted = false;
            out += u'#' + QString::number(c.unicode());
            continue;
        }
        if (!quoted)
            out += u'\'';
        quoted = true;
        out += c == u'\'' ? QStringLiteral("''") : QString(c);
    }
    if (quoted)
        out += u'\'';
    // An empty string still yields '' so the reader finds a literal.
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// ---- writing ----------------------------------------------------------

void WriteObject(const QObject& holder, const QString& prefix, bool isRoot, QStringList& out);

void WriteList(const QString& path, const QStringList& items, QStringList& out)
{
    // An empty list stays on one line as "()", which ParseValue accepts without reading further
    // lines.
    if (items.isEmpty()) {
        out << kIndent + path + kAssign + QStringLiteral("()");
        return;
    }
    out << kIndent + path + kAssign + u'(';
    for (qsizetype i = 0; i < items.size(); ++i)
        out << kIndent + kIndent + Quote(items[i]) + (i + 1 == items.size() ? QStringLiteral(")") : QString());
}

void WriteProperty(const QObject& holder, const TPublishedProperty& property, const QString& path, bool isRoot,
                   QStringList& out)
{
    switch (property.Kind()) {
    case TPropValueKind::pvOrdinal:
        out << kIndent + path + kAssign + ValueText::FormatInteger(property.GetOrd());
        break;
    case TPropValueKind::pvFloat:
        out << kIndent + path + kAssign + QString::number(property.GetFloat(), 'g', QLocale::FloatingPointShortest);
        break;
    case TPropValueKind::pvString:
        out << kIndent + path + kAssign + Quote(property.GetStr());
        break;
    case TPropValueKind::pvObject:
        // Below the root only children of holder are descended into, while the root may follow any
        // object it references; a property pointing back at holder is skipped.
        if (QObject* value = property.GetObject(); value && value != &holder && (isRoot || value->parent() == &holder))
            WriteObject(*value, path + u'.', false, out);
        break;
    case TPropValueKind::pvNone:
        // Of the properties with no plain kind, only string lists are written; others are left
        // out.
        if (property.MetaProperty().metaType().id() == QMetaType::QStringList)
            WriteList(path, property.Read().toStringList(), out);
        break;
    }
}

void WriteObject(const QObject& holder, const QString& prefix, bool isRoot, QStringList& out)
{
    const QMetaObject* meta = holder.metaObject();
    // Starting at QObject's own property count skips objectName and whatever else QObject itself
    // declares.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Only properties that can be read, set again and are marked stored are written.
        if (!p.isReadable() || !p.isWritable() || !p.isStored())
            continue;
        const TPublishedProperty property(const_cast<QObject*>(&holder), p);
        WriteProperty(holder, property, prefix + property.Name(), isRoot, out);
    }
}

// ---- reading ----------------------------------------------------------

[[noreturn]] void Fail(const QString& line, const QString& reason)
{
    throw ESavePropError(QStringLiteral("オブジェクトの設定 \"%1\" を読み込めません: %2").arg(line.trimmed(), reason));
}

// A string literal at pos: quoted runs and #n characters. Advances pos.
std::optional<QString> ParseLiteral(QStringView text, qsizetype& pos)
{
    // Pieces are concatenated: 'ab'#13#10'c' gives a, b, CR, LF, c. Parsing stops at the first
    // character that starts neither form, leaving pos there.
    QString out;
    bool any = false;
    while (pos < text.size()) {
        if (text[pos] == u'\'') {
            for (++pos;; ++pos) {
                if (pos >= text.size())
                    return std::nullopt;
                if (text[pos] == u'\'') {
                    // A doubled apostrophe inside a run stands for one apostrophe and does not end
                    // the run.
                    if (pos + 1 < text.size() && text[pos + 1] == u'\'') {
                        out += u'\'';
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                out += text[pos];
            }
        } else if (text[pos] == u'#') {
            const qsizetype start = ++pos;
            while (pos < text.size() && text[pos].isDigit())
                ++pos;
            bool ok = false;
            const uint code = text.sliced(start, pos - start).toUInt(&ok);
            // "#" with no digits, or a code above the Unicode range, is no literal.
            if (!ok || code > 0x10FFFF)
                return std::nullopt;
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            break;
        }
        any = true;
    }
    // Nothing parsed counts as no literal, so a bare word fails here.
    if (!any)
        return std::nullopt;
    return out;
}

struct TTextValue {
    // Number is the default: text that is neither list nor literal is kept raw for Apply to parse
    // by kind.
    enum class Form { Number, String, List } form = Form::Number;
    QString text;
    QStringList items;
};

// A list value: one literal per line, the last followed by ")".
QStringList ReadListItems(const QStringList& lines, qsizetype& next, qsizetype end, const QString& statement)
{
    QStringList items;
    while (next < end) {
        const QString line = lines[next++].trimmed();
        qsizetype pos = 0;
        const auto item = ParseLiteral(line, pos);
        const QStringView rest = QStringView(line).sliced(pos);
        // After the literal only nothing or ")" may follow.
        if (!item || (!rest.isEmpty() && rest != u")"))
            Fail(line, QStringLiteral("リストの項目の書式が正しくありません"));
        items << *item;
        if (rest == u")")
            return items;
    }
    // Reaching the "end" line before ")" means the list was never closed.
    Fail(statement, QStringLiteral("リストが閉じていません"));
}

TTextValue ParseValue(const QString& text, const QStringList& lines, qsizetype& next, qsizetype end,
                      const QString& statement)
{
    TTextValue value;
    if (text == u"(" || text == u"()") {
        value.form = TTextValue::Form::List;
        if (text == u"(")
            value.items = ReadListItems(lines, next, end, statement);
        return value;
    }
    if (text.startsWith(u'\'') || text.startsWith(u'#')) {
        qsizetype pos = 0;
        const auto literal = ParseLiteral(text, pos);
        // Text left after the literal also fails, e.g. 'a'b.
        if (!literal || pos != text.size())
            Fail(statement, QStringLiteral("文字列の書式が正しくありません"));
        value.form = TTextValue::Form::String;
        value.text = *literal;
        return value;
    }
    value.text = text;
    return value;
}

// The property at the end of a dotted path, through object properties.
TPublishedProperty ResolvePath(QObject& root, const QString& path, const QString& statement)
{
    // E.g. "Font.Size" finds Font on root, requires it to hold an object, then finds Size on that
    // object.
    const QStringList names = path.split(u'.');
    QObject* object = &root;
    for (qsizetype i = 0;; ++i) {
        const auto property = TPublishedProperty::Find(object, names[i]);
        if (!property)
            Fail(statement, QStringLiteral("プロパティ %1 がありません").arg(names[i]));
        if (i + 1 == names.size())
            return *property;
        if (property->Kind() != TPropValueKind::pvObject || !(object = property->GetObject()))
            Fail(statement, QStringLiteral("%1 はオブジェクトを持っていません").arg(names[i]));
    }
}

void Apply(const TPublishedProperty& property, const TTextValue& value, const QString& statement)
{
    using Form = TTextValue::Form;
    const bool isList = property.MetaProperty().metaType().id() == QMetaType::QStringList;
    const TPropValueKind kind = property.Kind();
    // Each kind accepts one form; a mismatch or an unparsable number falls through to Fail.
    if (kind == TPropValueKind::pvOrdinal && value.form == Form::Number) {
        if (const auto number = ValueText::ParseInteger(value.text))
            return property.SetOrd(*number);
    } else if (kind == TPropValueKind::pvFloat && value.form == Form::Number) {
        bool ok = false;
        const double number = value.text.toDouble(&ok);
        if (ok)
            return property.SetFloat(number);
    } else if (kind == TPropValueKind::pvString && value.form == Form::String) {
        return property.SetStr(value.text);
    } else if (isList && value.form == Form::List) {
        return property.Write(QVariant(value.items));
    }
    Fail(statement, QStringLiteral("値がプロパティ %1 に合いません").arg(property.Name()));
}

} // namespace

QStringList TObjectTextStream::Write(const QObject& root)
{
    QStringList out{FrameLine(root)};
    WriteObject(root, QString(), true, out);
    out << kEnd;
    return out;
}

void TObjectTextStream::Read(QObject& root, const QStringList& lines)
{
    // The first line must equal "object " plus root's class name and the last "end", ignoring
    // surrounding whitespace.
    if (lines.size() < 2 || lines.first().trimmed() != FrameLine(root) || lines.last().trimmed() != kEnd)
        Fail(lines.value(0), QStringLiteral("%1 と %2 の行に囲まれていません").arg(FrameLine(root), kEnd));
    // end indexes the "end" line, so list reading stops before consuming it.
    const qsizetype end = lines.size() - 1;
    for (qsizetype next = 1; next < end;) {
        const QString statement = lines[next++].trimmed();
        const qsizetype assign = statement.indexOf(kAssign);
        // assign of 0 means an empty path; -1 means no " = ".
        if (assign <= 0)
            Fail(statement, QStringLiteral("\" = \" がありません"));
        const QString path = statement.first(assign);
        // ParseValue advances next past any list item lines.
        const TTextValue value = ParseValue(statement.sliced(assign + kAssign.size()), lines, next, end, statement);
        Apply(ResolvePath(root, path, statement), value, statement);
    }
}
