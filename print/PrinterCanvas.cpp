#include "print/PrinterCanvas.h"

#include "print/FontSubstitutes.h"
#include "store/Exceptions.h"

#include <QPagedPaintDevice>

TPrinterCanvas::TPrinterCanvas(QPagedPaintDevice& device, TPageSelection selection)
    : m_device(device), m_selection(selection)
{
    RegisterJapaneseFontSubstitutes();
    ApplyFont();
}

TPrinterCanvas::~TPrinterCanvas()
{
    // A job left unended (an error on the way) is dropped by the device's owner.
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
    if (m_painter.isActive())
        m_painter.end();
}

void TPrinterCanvas::BeginDoc()
{
    if (!m_painter.isActive()) {
        if (m_copy > 0)
            throw Exception("印刷は中止されています。");
        StartPainting();
    }
    ++m_copy;
    m_page = 1;
    EnterPage();
}

void TPrinterCanvas::StartPainting()
{
    if (!m_painter.begin(&m_device))
        throw Exception("印刷を開始できません。プリンタの設定を確かめてください。");
    // The device's paint engine may outlive the painter and keep the pen of
    // its last job, while a new painter takes its own default pen as set:
    // a pen that differs makes the painter hand the job's first colour on.
    m_painter.setPen(Qt::NoPen);
    // The device works the page out anew at every query; it holds for the job.
    m_pageWidth = m_device.width();
    m_pageHeight = m_device.height();
    ApplyFont();
}

void TPrinterCanvas::EndDoc()
{
    CheckPainting();
    RepeatPage();
    m_page = 0;
    if (m_copy < m_selection.Runs())
        return;
    const bool ended = m_painter.end();
    if (m_sheets == 0)
        throw Exception("印刷範囲に印刷するページがありません。");
    if (!ended)
        throw Exception("印刷を終了できません。");
}

void TPrinterCanvas::NewPage()
{
    CheckPainting();
    RepeatPage();
    if (m_pageCheck)
        m_pageCheck();
    ++m_page;
    EnterPage();
}

void TPrinterCanvas::EnterPage()
{
    m_onSheet = m_selection.Contains(m_page);
    if (m_onSheet)
        StartSheet();
}

void TPrinterCanvas::StartSheet()
{
    // The painter's start opened the first sheet.
    if (m_sheets > 0 && !m_device.newPage())
        throw Exception("新しいページを開始できません。");
    ++m_sheets;
}

void TPrinterCanvas::RepeatPage()
{
    if (!m_onSheet || m_selection.SheetsPerPage() < 2)
        return;
    const TPrintFont kept = m_font;
    const std::vector<TDrawnText> drawn = std::move(m_drawn);
    m_drawn.clear();
    for (int copy = 1; copy < m_selection.SheetsPerPage(); ++copy) {
        StartSheet();
        for (const TDrawnText& text : drawn) {
            SetFont(text.font);
            DrawText(text.x, text.y, text.text);
        }
    }
    SetFont(kept);
}

int TPrinterCanvas::PageWidth() const { return m_painter.isActive() ? m_pageWidth : m_device.width(); }

int TPrinterCanvas::PageHeight() const { return m_painter.isActive() ? m_pageHeight : m_device.height(); }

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
    m_metrics.emplace(font, &m_device);
    m_shaped.Reset(font, &m_device);
    if (!m_painter.isActive())
        return;
    m_painter.setFont(font);
    m_painter.setPen(QColor::fromRgb(m_font.Color));
}

void TPrinterCanvas::TextOut(int x, int y, std::string_view text)
{
    CheckPainting();
    if (text.empty() || !m_onSheet)
        return;
    DrawText(x, y, text);
    if (m_selection.SheetsPerPage() > 1)
        m_drawn.push_back({m_font, x, y, std::string(text)});
}

// The position is the top-left corner of the text, as a row is placed.
void TPrinterCanvas::DrawText(int x, int y, std::string_view text)
{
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
