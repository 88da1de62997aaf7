/*
 * Keeps one job's vertical position and turns texts into printed rows. PrintWrapped splits a text
 * at its line breaks, PrintLine cuts each line into the rows a TRowFitter says fit, and EndRow
 * moves down one line step. EndRow turns the page when the next row would not fit, runs the
 * pageStarted callback and redraws the header, which puts the position below it again.
 */
#include "print/PrintJob.h"

#include "print/RowFitter.h"

TPrintJob::TPrintJob(TPrintCanvas& canvas, std::string caption, std::function<void()> pageStarted)
    : m_canvas(canvas), m_caption(std::move(caption)), m_pageStarted(std::move(pageStarted))
{
}

TPrintFont TPrintJob::HeaderFont()
{
    TPrintFont font;
    font.Bold = true;
    return font;
}

int TPrintJob::LineStep(int height)
{
    // In tenths, so that 1.3 is exact and a half is seen as one.
    const long long tenths = 13LL * height;
    long long step = tenths / 10;
    const long long rest = tenths % 10;
    // Height 15 gives 195 tenths, which is 19 with 5 left over; 19 is odd, so the step is 20.
    // Height 25 gives 325, which is 32 with 5 left over, and 32 stays because it is even.
    if (rest > 5 || (rest == 5 && step % 2 != 0))
        ++step;
    return static_cast<int>(step);
}

void TPrintJob::PrintPageHeader()
{
    const TPrintFont kept = m_canvas.Font();
    m_canvas.SetFont(HeaderFont());
    m_canvas.TextOut(0, 0, m_caption + " - " + std::to_string(m_canvas.PageNumber()));
    // The height is measured while the header font is still set, so a header row 12 high puts the
    // first body row at 36; the caller's font is restored afterwards.
    m_currentY = 3 * m_canvas.TextHeight("X");
    m_canvas.SetFont(kept);
}

void TPrintJob::PrintWrapped(std::string_view text, int indent, const TPrintFont& font)
{
    m_canvas.SetFont(font);
    const int step = LineStep(m_canvas.TextHeight("X"));
    TRowFitter fitter(m_canvas, m_canvas.PageWidth() - indent);
    // Lines end at CR LF, CR or LF; a final line break starts no line.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        PrintLine(text.substr(pos, end - pos), fitter, indent, step);
        pos = end;
        if (pos < text.size())
            pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
}

void TPrintJob::PrintLine(std::string_view line, TRowFitter& fitter, int indent, int step)
{
    if (line.empty()) {
        // An empty line still takes a row, so blank lines keep their space.
        m_canvas.TextOut(indent, m_currentY, line);
        EndRow(step);
        return;
    }
    while (!line.empty()) {
        const std::size_t length = fitter.FitRow(line);
        m_canvas.TextOut(indent, m_currentY, line.substr(0, length));
        EndRow(step);
        line.remove_prefix(length);
    }
}

void TPrintJob::EndRow(int step)
{
    m_currentY += step;
    // The check runs after the row. With page height 1000 and step 20, reaching 985 gives 1005, so
    // the next row goes onto a new page.
    if (m_currentY + step > m_canvas.PageHeight()) {
        m_canvas.NewPage();
        if (m_pageStarted)
            m_pageStarted();
        PrintPageHeader();
    }
}
