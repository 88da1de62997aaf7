/*
 * Draws print jobs as PDF into a file sink. PrintPdf wraps the sink in a device that a 1200-dpi
 * QPdfWriter writes to, and runs the print function on a canvas once per run of the page
 * selection. WritePdf puts the same job through the atomic file writer.
 */
#include "print/PdfOutput.h"

#include "print/SinkDevice.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace {
// As a printer at its high resolution draws.
constexpr int Resolution = 1200;
}  // namespace

QPageLayout DefaultPdfLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void SetUpPdfPrinter(QPrinter& printer, const std::string& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fileName));
    printer.setCreator(QStringLiteral("Vellora"));
    printer.setPageLayout(DefaultPdfLayout());
}

void PrintPdf(TFileSink& sink, const TPdfJob& job, const TPrintRun& print)
{
    TSinkDevice device(sink);
    {
        QPdfWriter writer(&device);
        writer.setResolution(Resolution);
        writer.setCreator(QStringLiteral("Vellora"));
        writer.setTitle(job.Title);
        // setPageLayout returns false when the writer cannot use the layout; the job stops before
        // any page is drawn.
        if (!writer.setPageLayout(job.Layout))
            throw Exception("用紙の設定を使用できません。");
        TPrinterCanvas canvas(writer, job.Pages);
        // A failed write (a full disk) ends the job at the next page.
        canvas.SetPageCheck([&device] { device.CheckFailure(); });
        // Runs comes from the page selection; per the header, that is one run per collated copy,
        // or one run for uncollated ones.
        for (int run = 0; run < job.Pages.Runs(); ++run)
            print(canvas);
    }
    device.Finish();
}

void WritePdf(const std::string& fileName, const TPdfJob& job, const TPrintRun& print)
{
    WriteFileAtomically(fileName, [&](TFileSink& sink) { PrintPdf(sink, job, print); });
}
