#pragma once
// The print canvas over a paged device (the PDF writer of a job): one
// QPainter for the job, fonts made from TPrintFont at the device's
// resolution, device units of the printable area. Only the pages of the
// selection reach the device, the layout still runs from page 1 so that
// page numbers stay true. Collated copies run the job once per copy on one
// canvas; uncollated ones run it once, each sheet drawn again for its copies
// before the next page.

#include "print/PrintCanvas.h"
#include "print/ShapedTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPagedPaintDevice;

// The pages that reach the device, and how many copies of them.
struct TPageSelection {
    std::vector<std::pair<int, int>> Ranges;  // first and last page; none: every page
    int Copies = 1;
    bool Collate = true;  // 1, 2, 1, 2 rather than 1, 1, 2, 2

    // How many times the job is run, and how many sheets each page takes.
    int Runs() const { return Collate ? Copies : 1; }
    int SheetsPerPage() const { return Collate ? 1 : Copies; }

    bool Contains(int page) const
    {
        return Ranges.empty() || std::any_of(Ranges.begin(), Ranges.end(), [page](const auto& range) {
                   return page >= range.first && page <= range.second;
               });
    }
};

class TPrinterCanvas : public TPrintCanvas {
public:
    explicit TPrinterCanvas(QPagedPaintDevice& device, TPageSelection selection = {});
    ~TPrinterCanvas() override;

    // Stops drawing; the owner of the device drops what was drawn.
    void Abort();
    // Runs at every new page; an exception from it stops the job there.
    void SetPageCheck(std::function<void()> check) { m_pageCheck = std::move(check); }

    // The first run starts the job; each later run goes on with a new page.
    void BeginDoc() override;
    // The last run ends the job; raises Exception when no page was in
    // the selection.
    void EndDoc() override;
    void NewPage() override;
    int PageNumber() const override { return m_page; }
    int PageWidth() const override;
    int PageHeight() const override;

    const TPrintFont& Font() const override { return m_font; }
    void SetFont(const TPrintFont& font) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;

    // The QFont drawn for a TPrintFont.
    static QFont ToQFont(const TPrintFont& font);

private:
    void CheckPainting() const;
    void ApplyFont();
    void StartPainting();
    // Puts page m_page on a sheet of its own when it is selected.
    void EnterPage();
    // Draws the page just ended again on a new sheet for each further copy.
    void RepeatPage();
    void StartSheet();
    void DrawText(int x, int y, std::string_view text);

    QPagedPaintDevice& m_device;
    TPageSelection m_selection;
    std::function<void()> m_pageCheck;
    QPainter m_painter;
    TPrintFont m_font;
    std::optional<QFontMetrics> m_metrics;  // of m_font on the printer
    TShapedTexts m_shaped;                  // in m_font on the printer
    int m_page = 0;         // of the layout, from 1 in every copy
    int m_copy = 0;         // runs of the job begun
    int m_sheets = 0;       // pages that reached the device
    bool m_onSheet = false; // whether m_page is drawn
    // The texts of the sheet being drawn, kept while its copies follow it.
    struct TDrawnText {
        TPrintFont font;
        int x;
        int y;
        std::string text;
    };
    std::vector<TDrawnText> m_drawn;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};
