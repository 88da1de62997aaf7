// The catalogue of generated documents of 1,000 and 10,000 light memos and
// 30,000 heavy ones, with a text preview of 100 characters, printed to a
// PDF file; held to drawing the same rows, already wrapped, on the same
// pages of a PDF file. Pages per second: the pages counter over the time
// column. The printing benchmarks report their peak memory (peakMiB, and
// extraMiB above what the process held before).
#include "bench/BenchDocument.h"
#include "bench/BenchFolder.h"
#include "bench/PeakMemory.h"
#include "bench/RatioReporter.h"
#include "print/PdfOutput.h"
#include "print/PrintLayout.h"
#include "print/PrinterCanvas.h"
#include "store/MemoDocument.h"

#include <QGuiApplication>
#include <QPrinter>

#include <cstdio>
#include <map>
#include <memory>
#include <variant>

namespace {

void Sizes(benchmark::internal::Benchmark* b)
{
    AddDocumentArgs(b, {1000, 10000}, {30000});
}

// Every job writes this same file, so each iteration overwrites the one before.
std::string OutputFile() { return BenchFolder::File("out.pdf"); }

// The catalogue settings are shared by the recording and by both timed jobs, so that all of them
// draw the same rows.
TPrintOptions CatalogueOptions()
{
    TPrintOptions options;
    options.IncludeTextPreview = true;
    options.MaxLength = 100;
    return options;
}

// What a job drew: fonts, rows and page breaks, in order.
using DrawStep = std::variant<TPrintFont, std::pair<std::pair<int, int>, std::string>, std::monostate>;

// Passes every call on to a canvas and keeps what was drawn.
class TRecordingPass : public TPrintCanvas {
public:
    // Holds only a reference, so the canvas must outlive the pass.
    explicit TRecordingPass(TPrintCanvas& canvas) : m_canvas(canvas) {}
    void BeginDoc() override { m_canvas.BeginDoc(); }
    void EndDoc() override { m_canvas.EndDoc(); }
    // A page break is recorded as a monostate step after the canvas has started the new page.
    void NewPage() override
    {
        m_canvas.NewPage();
        steps.emplace_back(std::monostate{});
    }
    int PageNumber() const override { return m_canvas.PageNumber(); }
    int PageWidth() const override { return m_canvas.PageWidth(); }
    int PageHeight() const override { return m_canvas.PageHeight(); }
    const TPrintFont& Font() const override { return m_canvas.Font(); }
    void SetFont(const TPrintFont& font) override
    {
        m_canvas.SetFont(font);
        steps.emplace_back(font);
    }
    // Each row is kept with its position and a copy of its text, since the string_view need not
    // outlive the call.
    void TextOut(int x, int y, std::string_view text) override
    {
        m_canvas.TextOut(x, y, text);
        steps.emplace_back(std::pair{std::pair{x, y}, std::string(text)});
    }
    // Widths are counted, not recorded: the replay in BM_DrawRows never measures, so measured
    // shows how much measuring the layout itself does.
    int TextWidth(std::string_view text) override
    {
        ++measured;
        return m_canvas.TextWidth(text);
    }
    int TextHeight(std::string_view text) override { return m_canvas.TextHeight(text); }

    std::vector<DrawStep> steps;
    int measured = 0;

private:
    TPrintCanvas& m_canvas;
};

// One job's steps, and its TextWidth calls per drawn row, kept for one document.
struct Recorded {
    std::vector<DrawStep> steps;
    double measuresPerRow = 0;
};

const TQuorvexDataAccessSystem& Loaded(const benchmark::State& state)
{
    return LoadedBenchDocument(MemoCountArg(state, 1), ProfileArg(state, 0));
}

// Prints the catalogue once per memo count and profile, through a recording pass onto a real PDF
// printer, and caches the steps. A later call with the same arguments returns the cache; a
// recording that came out empty is made again on the next call.
const Recorded& Recording(const benchmark::State& state)
{
    static std::map<std::pair<int, int>, Recorded> recorded;
    Recorded& done = recorded[{MemoCountArg(state, 1), static_cast<int>(ProfileArg(state, 0))}];
    if (done.steps.empty()) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, OutputFile());
        TPrinterCanvas canvas(printer);
        TRecordingPass pass(canvas);
        PrintCatalogue(pass, CatalogueOptions(), Loaded(state), "/bench/memos.vlr");
        // Index 1 is the row alternative, so rows is the number of TextOut calls.
        const auto rows = std::count_if(pass.steps.begin(), pass.steps.end(),
                                        [](const DrawStep& s) { return s.index() == 1; });
        done.measuresPerRow = static_cast<double>(pass.measured) / static_cast<double>(rows);
        done.steps = std::move(pass.steps);
    }
    return done;
}

const std::vector<DrawStep>& DrawnSteps(const benchmark::State& state) { return Recording(state).steps; }

// The first page begins without a NewPage step, so the count is one more than the breaks; for
// example, 2 breaks give 3 pages.
int PageCount(const std::vector<DrawStep>& steps)
{
    return 1 + static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const DrawStep& s) {
               return std::holds_alternative<std::monostate>(s);
           }));
}

// Replays the recorded fonts, rows and breaks onto a fresh PDF printer each iteration. This times
// the drawing alone, with no layout and no wrapping.
void BM_DrawRows(benchmark::State& state)
{
    const std::vector<DrawStep>& steps = DrawnSteps(state);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, OutputFile());
        TPrinterCanvas canvas(printer);
        // BeginDoc and EndDoc were passed through but never recorded, so the replay calls them
        // itself.
        canvas.BeginDoc();
        for (const DrawStep& step : steps) {
            if (const auto* font = std::get_if<TPrintFont>(&step))
                canvas.SetFont(*font);
            else if (const auto* row = std::get_if<1>(&step))
                canvas.TextOut(row->first.first, row->first.second, row->second);
            else
                canvas.NewPage();
        }
        canvas.EndDoc();
    }
    state.counters["pages"] = PageCount(steps);
}

// Recording is called before TimeWithPeak, so its one-time print lies outside the timing. Each
// timed iteration lays out, measures and draws from the document, and its peak memory is reported.
void BM_PrintCatalogue(benchmark::State& state)
{
    const TQuorvexDataAccessSystem& store = Loaded(state);
    const Recorded& recorded = Recording(state);
    PeakMemory::TimeWithPeak(state, [&] {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, OutputFile());
        TPrinterCanvas canvas(printer);
        PrintCatalogue(canvas, CatalogueOptions(), store, "/bench/memos.vlr");
    });
    state.counters["pages"] = PageCount(recorded.steps);
    state.counters["widths/row"] = recorded.measuresPerRow;
}

// The whole command path: the catalogue to a temporary file, checked and
// put in place.
void BM_WritePdf(benchmark::State& state)
{
    const TQuorvexDataAccessSystem& store = Loaded(state);
    // Unlike BM_PrintCatalogue, this leaves the printer setup to WritePdf, with a
    // default-constructed job.
    PeakMemory::TimeWithPeak(state, [&] {
        WritePdf(OutputFile(), TPdfJob{}, [&](TPrintCanvas& canvas) {
            PrintCatalogue(canvas, CatalogueOptions(), store, "/bench/memos.vlr");
        });
    });
}

BENCHMARK(BM_DrawRows)->Apply(Sizes);
BENCHMARK(BM_PrintCatalogue)->Apply(Sizes);
BENCHMARK(BM_WritePdf)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    int qtArgc = 3;
    char name[] = "print_bench", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {name, option, platform, nullptr};
    // A QGuiApplication on the offscreen platform gives the printer and its fonts a GUI context
    // without a display.
    QGuiApplication app(qtArgc, qtArgv);
    // Each ratio line compares a full print job with drawing the same recorded steps.
    return RunWithRatios(argc, argv, {{"BM_PrintCatalogue", "BM_DrawRows"}, {"BM_WritePdf", "BM_DrawRows"}});
}
