// Opening and closing generated memo documents (light ones of 100,000
// memos, heavy ones of 100,000 and 300,000) the way the document commands
// do, with the memory each step holds above the process without a
// document: openMiB at the peak of the first open, reopenMiB at the peak of
// an open over it (closed first, then read), closedMiB resident right after
// the close, before anything is given back on the benchmark's behalf. The
// open over an open document is held to the first open.
#include "bench/BenchDocument.h"
#include "bench/PeakMemory.h"
#include "bench/RatioReporter.h"
#include "store/MemoFile.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b)
{
    AddDocumentArgs(b, {100000}, {100000, 300000});
}

const std::string& File(const benchmark::State& state)
{
    return BenchDocumentFile(MemoCountArg(state, 1), ProfileArg(state, 0));
}

// The first open: into an empty document.
void BM_Open(benchmark::State& state)
{
    const std::string& file = File(state);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TMemoFile document;
            PeakMemory::Reset();
            const double empty = PeakMemory::ResidentMiB();
            state.ResumeTiming();
            document.Open(file);
            state.PauseTiming();
            peak = std::max(peak, PeakMemory::PeakMiB() - empty);
        }
        state.ResumeTiming();
    }
    state.counters["openMiB"] = peak;
}

// The close of an open document and the open of the next one.
void BM_OpenOverOpen(benchmark::State& state)
{
    const std::string& file = File(state);
    double peak = 0, closed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TMemoFile document;
            PeakMemory::Reset();
            const double empty = PeakMemory::ResidentMiB();
            document.Open(file);
            PeakMemory::Reset();
            state.ResumeTiming();
            document.Clear();
            const double afterClose = PeakMemory::ResidentMiB();
            document.Open(file);
            state.PauseTiming();
            peak = std::max(peak, PeakMemory::PeakMiB() - empty);
            closed = std::max(closed, afterClose - empty);
        }
        state.ResumeTiming();
    }
    state.counters["reopenMiB"] = peak;
    state.counters["closedMiB"] = closed;
}

BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_OpenOverOpen)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithRatios(argc, argv, {{"BM_OpenOverOpen", "BM_Open"}});
}
