/*
 * Asks the operating system for the process's peak memory; a failed call leaves the zeroed
 * structure and so yields 0.
 */
#include "bench/peak_memory.h"

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>

double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}
#else
#include <sys/resource.h>

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
#endif
