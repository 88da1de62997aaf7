#include "print/PrinterCanvas.h"

#include "print/FontSubstitutes.h"
#include "store/Exceptions.h"

#include <QFile>
#include <QPrinter>

TPrinterCanvas::TPrinterCanvas(QPrinter& printer) : m_printer(printer)
{
    RegisterJapaneseFontSubstitutes();
    ApplyFont();
}

TPrinterCanvas::~TPrinterCanvas()
{
    // A job left unended (an error on the way) is dropped, not sent.
    if (m_painter.isActive())
        Abort();
}

QFont TPrinterCanvas::ToQFont(const TPrintFont& font)
{
    QFont result(QString::fromUtf8(font.Name.data(), static_cast<qsizetype>(font.Name.size())));
    result.setPointSize(font.Points);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

void TPrinterCanvas::Abort()
{
    if (!m_painter.isActive())
        return;
    const bool dropped = m_printer.abort();
    m_painter.end();
    // The PDF writer cannot drop its pages and ends the file whole: a
    // cancelled job must not leave what looks like a finished print.
    if (!dropped && !m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName());
}

void TPrinterCanvas::BeginDoc()
{
    if (!m_painter.begin(&m_printer))
        throw Exception("印刷を開始できません。プリンタの設定を確かめてください。");
    // The printer's paint engine outlives the painter and keeps the pen of
    // its last job, while a new painter takes its own default pen as set:
    // a pen that differs makes the painter hand the job's first colour on.
    m_painter.setPen(Qt::NoPen);
    m_page = 1;
    // The printer works the page out anew at every query; it holds for the job.
    m_pageWidth = m_printer.width();
    m_pageHeight = m_printer.height();
    ApplyFont();
}

void TPrinterCanvas::EndDoc()
{
    CheckPainting();
    if (!m_painter.end())
        throw Exception("印刷を終了できません。");
    m_page = 0;
}

void TPrinterCanvas::NewPage()
{
    CheckPainting();
    if (!m_printer.newPage())
        throw Exception("新しいページを開始できません。");
    ++m_page;
}

int TPrinterCanvas::PageWidth() const { return m_painter.isActive() ? m_pageWidth : m_printer.width(); }

int TPrinterCanvas::PageHeight() const { return m_painter.isActive() ? m_pageHeight : m_printer.height(); }

void TPrinterCanvas::SetFont(const TPrintFont& font)
{
    if (font == m_font && m_metrics)
        return;
    m_font = font;
    ApplyFont();
}

void TPrinterCanvas::ApplyFont()
{
    const QFont font = ToQFont(m_font);
    m_metrics.emplace(font, &m_printer);
    m_shaped.Reset(font, &m_printer);
    if (!m_painter.isActive())
        return;
    m_painter.setFont(font);
    m_painter.setPen(QColor::fromRgb(m_font.Color));
}

void TPrinterCanvas::TextOut(int x, int y, std::string_view text)
{
    CheckPainting();
    if (text.empty())
        return;
    // The position is the top-left corner of the text, as a row is placed.
    m_shaped.Layout(text).draw(&m_painter, QPointF(x, y));
}

int TPrinterCanvas::TextWidth(std::string_view text) { return m_shaped.Width(text); }

// The height of a row of the font, whatever its characters.
int TPrinterCanvas::TextHeight(std::string_view) { return m_metrics->height(); }

void TPrinterCanvas::CheckPainting() const
{
    if (!m_painter.isActive())
        throw Exception("印刷は中止されています。");
}
