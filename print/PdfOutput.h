#pragma once
// A print job drawn as a PDF into a sink: a file replaced whole through the
// checked writer, the command's output, or the draft of a printer queue's
// job. The bytes stream out as the pages are drawn, never held whole.

#include "print/PrintCanvas.h"
#include "print/PrinterCanvas.h"
#include "store/FileSink.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QPrinter;

// A4 portrait with 15 mm margins: PDF output's page unless chosen otherwise.
QPageLayout DefaultPdfLayout();
// A printer set to write a PDF file on that page, at its high resolution.
void SetUpPdfPrinter(QPrinter& printer, const std::string& fileName);

struct TPdfJob {
    QPageLayout Layout = DefaultPdfLayout();
    TPageSelection Pages;
    QString Title;  // the document's title in the PDF
};
using TPrintRun = std::function<void(TPrintCanvas&)>;

// Runs print once per collated copy (once for uncollated ones) on a canvas
// whose pages go into sink. Raises Exception when the job fails or a write
// fails (the cause named); an exception from print passes on. Either way
// the sink holds no whole PDF.
void PrintPdf(TFileSink& sink, const TPdfJob& job, const TPrintRun& print);
// The same into fileName, which is replaced only by a finished job.
void WritePdf(const std::string& fileName, const TPdfJob& job, const TPrintRun& print);
