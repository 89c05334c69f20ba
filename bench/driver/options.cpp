#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace bench {
namespace {

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: bench_driver --baseline EXE [--velk SCR] [--color DECIMAL]\n"
                 "       [--runs N] [--long-runs N] [--warmups N] [--cpu-seconds S]\n"
                 "       [--ticks N] [--velk-timer ID] [--baseline-timer ID]\n"
                 "       [--size LABEL=PATH]... [--decoding-ms MS]\n");
}

bool ToNumber(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bench_driver: %s needs a value\n", name);
            PrintUsage();
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        const bool numeric = ToNumber(value, number);
        auto needNumber = [&](auto& target) {
            if (!numeric) return false;
            target = static_cast<std::remove_reference_t<decltype(target)>>(number);
            return true;
        };
        bool ok = true;
        if (!std::strcmp(name, "--velk")) {
            options.velk = value;
        } else if (!std::strcmp(name, "--baseline")) {
            options.baseline = value;
        } else if (!std::strcmp(name, "--color")) {
            ok = needNumber(options.color);
        } else if (!std::strcmp(name, "--runs")) {
            ok = needNumber(options.runs) && options.runs > 0;
        } else if (!std::strcmp(name, "--long-runs")) {
            ok = needNumber(options.longRuns);
        } else if (!std::strcmp(name, "--warmups")) {
            ok = needNumber(options.warmups);
        } else if (!std::strcmp(name, "--cpu-seconds")) {
            ok = needNumber(options.cpuSeconds) && options.cpuSeconds > 0;
        } else if (!std::strcmp(name, "--ticks")) {
            ok = needNumber(options.ticks) && options.ticks >= 10;
        } else if (!std::strcmp(name, "--velk-timer")) {
            ok = needNumber(options.velkTimerId);
        } else if (!std::strcmp(name, "--baseline-timer")) {
            ok = needNumber(options.baselineTimerId);
        } else if (!std::strcmp(name, "--decoding-ms")) {
            char* end = nullptr;
            options.decodingMs = std::strtod(value, &end);
            ok = end != value && *end == '\0' && options.decodingMs >= 0;
        } else if (!std::strcmp(name, "--size")) {
            const char* equals = std::strchr(value, '=');
            ok = equals != nullptr;
            if (ok) options.sizes.push_back({std::string(value, equals), std::string(equals + 1)});
        } else {
            std::fprintf(stderr, "bench_driver: unknown option %s\n", name);
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bench_driver: bad value for %s: %s\n", name, value);
            PrintUsage();
            return false;
        }
    }
    if (options.baseline.empty()) {
        PrintUsage();
        return false;
    }
    if (options.longRuns > options.runs) options.longRuns = options.runs;
    return true;
}

}  // namespace bench
