/*
 * Reads the process's memory figures from the Linux /proc/self/status file and resets the
 * high-water mark through /proc/self/clear_refs. TimeWithPeak uses these to measure each
 * iteration's peak against what was resident just before it.
 */
#include "bench/PeakMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

// Returns the named field's kB value in MiB. A missing file or field gives 0, and if several lines
// match, the last one wins.
double StatusMiB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kib = std::atof(line + length + 1);
    std::fclose(status);
    return kib / 1024;
}

}  // namespace

void PeakMemory::Reset()
{
    // Freed memory the allocator still holds would hide a step's growth.
    ::malloc_trim(0);
    // Writing 5 resets the kernel's peak resident size to the current size. If the file cannot be
    // opened, the mark stays where it was.
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

double PeakMemory::ResidentMiB() { return StatusMiB("VmRSS"); }
double PeakMemory::PeakMiB() { return StatusMiB("VmHWM"); }

void PeakMemory::TimeWithPeak(benchmark::State& state, const std::function<void()>& step)
{
    double peak = 0;
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        const double before = ResidentMiB();
        state.ResumeTiming();
        step();
        state.PauseTiming();
        peak = std::max(peak, PeakMiB());
        extra = std::max(extra, PeakMiB() - before);
        state.ResumeTiming();
    }
    state.counters["peakMiB"] = peak;
    state.counters["extraMiB"] = extra;
}
