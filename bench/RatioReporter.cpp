/*
 * Keeps the per-iteration wall and CPU seconds of each benchmark run, keyed by function and
 * arguments, while passing the runs on to the console output. At the end it prints two kinds of
 * ratio: each configured pair compared at matching arguments, and each benchmark compared with its
 * own run at a tenth of its last argument. Every shown run also gets the one-minute load at
 * reporting time as a counter.
 */
#include "bench/RatioReporter.h"

#include "bench/BenchFolder.h"

#include <cstdio>
#include <cstdlib>

double LoadAverage()
{
    double load[1];
    // getloadavg returns the number of samples it filled; anything other than 1 gives -1.
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The function and its arguments: options such as a warm-up time are left
// out, so that a benchmark and its baseline match whatever their options.
std::string RatioReporter::RatioName(const Run& run)
{
    const std::string& args = run.run_name.args;
    return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    const double load = LoadAverage();
    // A copy is needed because the runs passed in are const, and the load counter has to be added
    // to each shown run.
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        run.counters["load"] = load;
        // Aggregates such as means, failed runs and runs with no iterations are shown but not kept
        // for ratios. A later run under the same name replaces an earlier one.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const double iterations = static_cast<double>(run.iterations);
        m_figures[RatioName(run)] = {run.real_accumulated_time / iterations,
                                           run.cpu_accumulated_time / iterations, load};
    }
    ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    PrintRatios();
    PrintScaling();
    std::printf("\nLoad average at the end: %.2f\n", LoadAverage());
}

// "wall 1.23 (812.0 / 660.1 ms)  cpu 0.98 (…)  load 1.9 / 2.1"
void RatioReporter::PrintLine(const std::string& label, const Figures& measured, const Figures& baseline)
{
    // A zero or negative baseline time prints a ratio of 0 instead of dividing.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("  %-60s wall %6.2f (%9.2f / %9.2f ms)  cpu %6.2f (%9.2f / %9.2f ms)  load %.2f / %.2f\n",
                label.c_str(), ratio(measured.wall, baseline.wall), measured.wall * 1e3, baseline.wall * 1e3,
                ratio(measured.cpu, baseline.cpu), measured.cpu * 1e3, baseline.cpu * 1e3, measured.load,
                baseline.load);
}

void RatioReporter::PrintRatios() const
{
    std::printf("\nRatios (same run):\n");
    for (const auto& [name, figures] : m_figures) {
        for (const RatioPair& pair : m_pairs) {
            // This is a starts-with test. For example, "BM_Save/…" matches the measured name
            // "BM_Save", and its suffix "/…" selects the baseline run with the same arguments.
            if (name.rfind(pair.measured + "/", 0) != 0)
                continue;
            const std::string size = name.substr(pair.measured.size());
            const auto baseline = m_figures.find(pair.baseline + size);
            if (baseline != m_figures.end())
                PrintLine(name + " / " + baseline->first, figures, baseline->second);
        }
    }
}

// Ten times the data against the size below it: linear work gives about 10.
void RatioReporter::PrintScaling() const
{
    std::printf("\nScaling (time at 10 N / time at N):\n");
    for (const auto& [name, figures] : m_figures) {
        const auto slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        // The last argument is read as the size. For example, a name ending "/100000" is paired
        // with the same name ending "/10000", if that run exists; a last argument below 10 is
        // skipped.
        const long size = std::atol(name.c_str() + slash + 1);
        const auto smaller = m_figures.find(name.substr(0, slash + 1) + std::to_string(size / 10));
        if (size >= 10 && smaller != m_figures.end())
            PrintLine(name, figures, smaller->second);
    }
}

int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BenchFolder::Remove();
    // Returns 0 even when a benchmark reported an error.
    return 0;
}
