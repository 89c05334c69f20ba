// The figures of the Linux benchmarks: what the kernel tells of a running
// process, and the median of a series of measurements.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace velk::bench {

// CPU time of a process in milliseconds, to the nanosecond: the time its
// (one) thread has run, from /proc/<pid>/schedstat. The user and system
// times of /proc/<pid>/stat count in 10 ms steps, coarser than a tick.
inline double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    in >> ns;
    return static_cast<double>(ns) / 1e6;
}

// A line of /proc/<pid>/status in KiB ("VmHWM", "VmRSS"); -1 when missing.
inline long StatusKiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// The middle value (the upper of the two middle ones of an even count);
// 0 for none.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace velk::bench
