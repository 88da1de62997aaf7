#include "print/PdfOutput.h"

#include "print/PdfDraft.h"
#include "print/PrinterCanvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

void SetUpPdfPrinter(QPrinter& printer, const std::string& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fileName));
    printer.setCreator(QStringLiteral("Vellora"));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
}

namespace {

// Runs the job into the draft and gives what the draft's finish gives.
template <typename Finish>
auto PrintToDraft(const std::string& fileName, const std::function<void(TPrintCanvas&)>& print, Finish finish)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, fileName);
    TPdfDraft draft(printer);
    {
        TPrinterCanvas canvas(printer);
        print(canvas);
    }
    return finish(draft);
}

}  // namespace

void WritePdf(const std::string& fileName, const std::function<void(TPrintCanvas&)>& print)
{
    PrintToDraft(fileName, print, [](TPdfDraft& draft) { draft.Commit(); });
}

std::string PdfBytes(const std::string& fileName, const std::function<void(TPrintCanvas&)>& print)
{
    return PrintToDraft(fileName, print, [](TPdfDraft& draft) { return draft.Bytes(); });
}
