/*
 * Implements the INI-backed settings store on top of TIniDocument, TIniFileText and
 * TIniFileLocation. Value calls go through the inherited WithRead and WithWrite wrappers into the
 * private document, while object and section calls go through OpenDocument and so need the store
 * already open. ReadFile and WriteFile are the only places the file is touched; both are reached
 * as the open count moves between zero and one, and both send failures through ReportFileError.
 * m_unreadable, m_document and m_lastWriteFailure are the state these paths share.
 */
#include "saveprop/IniSaveProps.h"

#include "saveprop/IniFileLocation.h"
#include "saveprop/IniFileText.h"
#include "saveprop/SavePropError.h"
#include "saveprop/StreamingDummy.h"
#include "saveprop/ValueText.h"


TIniSaveProps::TIniSaveProps(QObject* owner) : TCustomSaveProps(owner) {}

// A document still in memory is discarded without writing.
TIniSaveProps::~TIniSaveProps() = default;

QString TIniSaveProps::GetIniFileName() const
{
    // An empty name falls back to the portable rule: the file beside the executable when it exists
    // or can be made there, otherwise the per-user configuration folder.
    return m_fileName.isEmpty() ? TIniFileLocation::ForThisProgram(false) : m_fileName;
}

// ---- the file ----------------------------------------------------------

void TIniSaveProps::SetFileName(const QString& fileName)
{
    m_fileName = fileName;
    // Only a closed store forgets an unreadable file, so the next opening reads the new name;
    // while the store is open, the flag and the document are left as they are.
    if (Unreadable() && OpenCount() <= 0) {
        m_unreadable = false;
        m_document.reset();
    }
}

void TIniSaveProps::ReportFileError(const QString& message)
{
    // With a handler the message goes to it and the caller carries on; without one the exception
    // leaves the current call.
    if (!OnFileError)
        throw ESavePropError(message);
    OnFileError(message);
}

// Without a handler the store stays closed, holding the empty document
// that later openings use.
void TIniSaveProps::ReadFile()
{
    const QString fileName = GetIniFileName();
    // The empty document is in place before the read, so a failed read still leaves a document for
    // the store to work on.
    m_document = std::make_unique<TIniDocument>();
    try {
        *m_document = TIniDocument::FromText(TIniFileText::Read(fileName));
    } catch (const ESavePropError& e) {
        // Set before reporting, so the flag holds even when ReportFileError throws.
        m_unreadable = true;
        ReportFileError(e.Message() + QStringLiteral("設定は既定値で始め、このファイルには書き込みません。"));
    }
}

void TIniSaveProps::WriteFile()
{
    try {
        TIniFileText::Write(GetIniFileName(), m_document->ToText());
    } catch (const ESavePropError& e) {
        // The same message twice in a row is swallowed; a different failure, or any failure after
        // a successful write, is reported.
        if (e.Message() == m_lastWriteFailure)
            return;
        m_lastWriteFailure = e.Message();
        ReportFileError(m_lastWriteFailure);
        return;
    }
    // Success forgets the last failure and drops the document, so the next opening rereads the
    // file.
    m_lastWriteFailure.clear();
    m_document.reset();
}

// ---- opening and closing ----------------------------------------------

void TIniSaveProps::Open()
{
    // A kept document (an unwritten change or an unreadable file) is reused instead of reading the
    // file.
    if (!m_document)
        ReadFile();
    IncrementOpenCount();
}

void TIniSaveProps::BeginRead()
{
    Open();
}

void TIniSaveProps::BeginWrite()
{
    Open();
}

void TIniSaveProps::EndRead()
{
    // An unreadable store keeps its document, so values written in memory survive closing.
    if (DecrementOpenCount() <= 0 && !Unreadable())
        m_document.reset();
}

void TIniSaveProps::EndWrite()
{
    // Nothing is written while another opening is still active, and never for an unreadable file.
    if (DecrementOpenCount() > 0 || !m_document || Unreadable())
        return;
    WriteFile(); // on failure the document stays
}

TIniDocument& TIniSaveProps::OpenDocument(const char* operation)
{
    // A document alone can be kept while the store is closed, so the open count is checked as
    // well.
    if (!m_document || OpenCount() <= 0)
        throw ESavePropError(QStringLiteral("Assertion failure (IniSaveProps.cpp): %1 needs an open store")
                                 .arg(QString::fromLatin1(operation)));
    return *m_document;
}

// ---- values -------------------------------------------------------------

std::optional<QString> TIniSaveProps::ReadValue(const QString& section, const QString& key)
{
    return WithRead([&] { return m_document->Value(section, key); });
}

void TIniSaveProps::WriteValue(const QString& section, const QString& key, const QString& value)
{
    CheckDuplicate(section, key);
    TIniDocument::CheckEntry(section, key, value);
    WithWrite([&] { m_document->SetValue(section, key, value); });
}

std::int32_t TIniSaveProps::ReadInteger(const QString& section, const QString& key)
{
    const auto text = ReadValue(section, key);
    // A missing key and text that ParseInteger rejects both read as 0.
    return text ? ValueText::ParseInteger(*text).value_or(0) : 0;
}

QString TIniSaveProps::ReadString(const QString& section, const QString& key)
{
    return ReadValue(section, key).value_or(QString());
}

double TIniSaveProps::ReadFloat(const QString& section, const QString& key)
{
    const auto text = ReadValue(section, key);
    // Parsed with m_locale, the same locale WriteFloat formats with, so the decimal separators
    // agree.
    return text ? ValueText::ParseFloat(*text, m_locale).value_or(0.0) : 0.0;
}

void TIniSaveProps::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteValue(section, key, ValueText::FormatInteger(value));
}

void TIniSaveProps::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteValue(section, key, value);
}

void TIniSaveProps::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteValue(section, key, ValueText::FormatFloat(value, m_locale));
}

bool TIniSaveProps::ValueExists(const QString& section, const QString& key)
{
    return ReadValue(section, key).has_value();
}

// ---- objects and sections ----------------------------------------------

void TIniSaveProps::WriteObject(const QString& section, const QString& key, QObject* obj)
{
    TIniDocument& document = OpenDocument("WriteObject");
    const QStringList text = TStreamingDummy(obj).ToText();
    // The first and last lines, the frame, are skipped; the rest are numbered from 0 after the
    // key, e.g. key "Font" gives Font0, Font1.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        document.SetValue(section, key + QString::number(i - 1), text[i]);
}

void TIniSaveProps::ReadObject(const QString& section, const QString& key, QObject* obj)
{
    const QStringList lines = OpenDocument("ReadObject").PrefixedValues(section, key);
    // With nothing stored, or no object, obj is left untouched.
    if (lines.isEmpty() || !obj)
        return;
    // The frame lines WriteObject dropped are put back so the text reads as a whole.
    TStreamingDummy(obj).FromText(QStringList{QStringLiteral("object TStreamingDummy")} + lines
                                  + QStringList{QStringLiteral("end")});
}

void TIniSaveProps::FindValues(const QString& section)
{
    const TIniSection* found = OpenDocument("FindValues").FindSection(section);
    if (!found)
        return;
    const QStringList lines = found->lines; // handlers may write meanwhile
    bool cont = true;
    for (const QString& line : lines) {
        ReportFoundValue(section, TIniDocument::LineName(line).toString(), TIniDocument::LineValue(line).toString(),
                         cont);
        // A handler stops the walk by clearing cont.
        if (!cont)
            break;
    }
}

void TIniSaveProps::BeforeSaveEntries()
{
    QString section;
    QString key;
    // Uses m_document directly, so this must run while the store is open.
    for (int i = 0; i < Props().Count(); ++i) {
        const TProp* item = Props().Items(i);
        if (item->ValueKind() == TPropValueKind::pvObject && item->GetSectionKey(section, key))
            m_document->ClearSection(section);
    }
}

