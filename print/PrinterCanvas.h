#pragma once
// The print canvas over a QPrinter: one QPainter for the job, fonts made
// from TPrintFont at the printer's resolution, device units of the
// printable area.

#include "print/PrintCanvas.h"
#include "print/ShapedTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

class QPrinter;

class TPrinterCanvas : public TPrintCanvas {
public:
    explicit TPrinterCanvas(QPrinter& printer);
    ~TPrinterCanvas() override;

    // Cancels the job: the printer drops the pages drawn so far, a PDF
    // file is removed.
    void Abort();

    void BeginDoc() override;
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

    QPrinter& m_printer;
    QPainter m_painter;
    TPrintFont m_font;
    std::optional<QFontMetrics> m_metrics;  // of m_font on the printer
    TShapedTexts m_shaped;                  // in m_font on the printer
    int m_page = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};
