// The figures of the Linux benchmarks: what the kernel tells of a running
// process, the median of a series of measurements, the CPU of decoding the
// pictures alone, and how a figure is judged against its target.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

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

// The CPU time, in milliseconds, of decoding the ten pictures alone with
// the program's decoder (decode_pictures), each time in a fresh process as
// the program does it once: the median of `runs`; -1 if the tool failed.
// `kept`: every picture in memory of its own to the end (--keep).
inline double DecodingCpuMs(const std::string& tool, bool kept = false, int runs = 5) {
    std::vector<double> figures;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::string> command{tool};
        if (kept) command.push_back("--keep");
        linux_test::ChildProcess child(command);
        const auto status = child.Wait(std::chrono::seconds(30));
        if (!status || *status != 0) return -1;
        figures.push_back(std::stod(child.Output()));
    }
    return Median(figures);
}

// What a benchmark driver is told on its command line:
//   DRIVER VELK BASELINE DECODER [--runs N] [--seconds S] [--soak-ticks T]
// and the CPU of decoding the pictures alone, measured once with DECODER.
// The slideshow runs at least 16 s, so that its second half is a steady
// state. Nothing when the line is wrong or the decoder fails; the reason is
// on standard error.
struct DriverOptions {
    std::string velk, baseline;
    int runs = 0, seconds = 60, soakTicks = 10000;
    double decodingMs = 0;
    // The same with every picture kept in memory of its own: shown beside
    // the minute, judged by nothing.
    double decodingKeptMs = 0;
};

inline std::optional<DriverOptions> ReadDriverOptions(int argc, char** argv, int defaultRuns) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s VELK BASELINE DECODER [--runs N] [--seconds S] [--soak-ticks T]\n",
                     argv[0]);
        return std::nullopt;
    }
    DriverOptions options{argv[1], argv[2], defaultRuns};
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") options.runs = std::stoi(argv[i + 1]);
        if (option == "--seconds") options.seconds = std::stoi(argv[i + 1]);
        if (option == "--soak-ticks") options.soakTicks = std::stoi(argv[i + 1]);
    }
    options.seconds = std::max(options.seconds, 16);
    options.decodingMs = DecodingCpuMs(argv[3]);
    options.decodingKeptMs = DecodingCpuMs(argv[3], true);
    if (options.decodingMs < 0 || options.decodingKeptMs < 0) {
        std::fprintf(stderr, "the decoder %s failed\n", argv[3]);
        return std::nullopt;
    }
    return options;
}

// A ratio to the baseline. A baseline figure of 0 gives no ratio: the
// figure is then judged by the difference alone.
inline double Ratio(double figure, double baseline) {
    return baseline > 0 ? figure / baseline : (figure > 0 ? 1e9 : 1.0);
}
inline std::string RatioText(double ratio) {
    if (ratio >= 1e9) return "∞ (baseline 0)";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ×", ratio);
    return text;
}
inline const char* Met(bool ok) { return ok ? "yes" : "**no**"; }

// The targets that hold for every backend. The program's one-time decoding
// of its pictures, which a baseline does not have, is measured alone and
// added to the baseline's CPU over a minute.
constexpr double kFirstFrameRatio = 1.10;
constexpr double kSteadyTickRatio = 1.3;
constexpr double kMinuteRatio = 1.1;
constexpr double kExtraResidentMiB = 3;
constexpr long kFlatKiB = 256;

}  // namespace velk::bench
