/*
 * Sends a PDF printer's output to a temporary file and, on Commit, checks it and writes it in
 * place of the chosen file. The destructor gives the printer its file name back. For a printer
 * that does not write PDF, m_draft stays null and Commit and Bytes do nothing.
 */
#include "print/PdfDraft.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"

#include <QPrinter>
#include <QTemporaryFile>

TPdfDraft::TPdfDraft(QPrinter& printer) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return;
    m_target = printer.outputFileName();
    m_draft = std::make_unique<QTemporaryFile>();
    // Opening creates the temporary file so that its name exists. It is closed again so the
    // printer can write to that name.
    if (!m_draft->open())
        throw EFCreateError(m_draft->fileTemplate().toStdString());
    m_draft->close();
    printer.setOutputFileName(m_draft->fileName());
}

TPdfDraft::~TPdfDraft()
{
    if (m_draft)
        m_printer.setOutputFileName(m_target);
}

void TPdfDraft::Commit()
{
    if (m_draft)
        WriteFileAtomically(m_target.toStdString(), Bytes());
}

std::string TPdfDraft::Bytes() const
{
    if (!m_draft)
        return {};
    std::string bytes = ReadWholeFile(m_draft->fileName().toStdString());
    // The writer does not report failed writes: a whole file ends with %%EOF.
    const std::size_t end = bytes.rfind("%%EOF");
    // A whole file starts with "%PDF-" and has %%EOF within its last 7 bytes. A file ending
    // "%%EOF\r\n" gives size - end = 7 and passes; anything written after the marker fails.
    if (bytes.compare(0, 5, "%PDF-") != 0 || end == std::string::npos || bytes.size() - end > 7)
        throw EFCreateError(m_target.toStdString());
    return bytes;
}
