#pragma once
// Console output of Google Benchmark followed by ratio lines: each pair
// names a measured benchmark and the baseline it is compared with, the
// arguments (the document size) appended to both; then how each benchmark
// scales from one size to the next. On a machine shared with others a wall
// time alone does not tell whether the program or the neighbours were slow:
// every line gives the wall and the CPU time of both sides and the load
// average (one minute) when each ran, also a counter of each benchmark.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct RatioPair {
    std::string measured;
    std::string baseline;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioPair> pairs) : m_pairs(std::move(pairs)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Seconds per iteration and the load when the benchmark ended.
    struct Figures {
        double wall = 0;
        double cpu = 0;
        double load = 0;
    };
    static std::string RatioName(const Run& run);
    void PrintRatios() const;
    void PrintScaling() const;
    static void PrintLine(const std::string& label, const Figures& measured, const Figures& baseline);

    std::vector<RatioPair> m_pairs;
    std::map<std::string, Figures> m_figures;
};

// The one-minute load average now; -1 when unknown.
double LoadAverage();

// Runs every registered benchmark with this reporter, then removes the
// run's files (BenchFolder).
int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs);
