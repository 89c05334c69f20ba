// What the kernel tells of a running process, for the Linux benchmarks.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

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

}  // namespace velk::bench
