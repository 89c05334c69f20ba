// The table every Linux benchmark driver prints: one Markdown row a
// figure, velk beside the baseline, judged against the targets that hold
// for every backend (process_figures.h). A driver names each row in its
// own words; a row whose program did not run to the end is never met.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "process_figures.h"

namespace velk::bench::table {

// printf into a string, for a row's label.
[[gnu::format(printf, 1, 2)]] inline std::string Text(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

inline void Header() {
    std::printf("| Figure | velk | baseline | velk / baseline | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
}

inline void FirstFrame(const std::string& label, double velkMs, double baselineMs, bool ran = true) {
    const double ratio = Ratio(velkMs, baselineMs);
    std::printf("| %s | %.1f ms | %.1f ms | %s | ≤ %.2f × | %s |\n", label.c_str(), velkMs,
                baselineMs, RatioText(ratio).c_str(), kFirstFrameRatio,
                Met(ran && ratio <= kFirstFrameRatio));
}

inline void SteadyTick(const std::string& label, double velkMs, double baselineMs, bool ran = true) {
    const double ratio = Ratio(velkMs, baselineMs);
    std::printf("| %s | %.3f ms | %.3f ms | %s | ≤ %.1f × | %s |\n", label.c_str(), velkMs,
                baselineMs, RatioText(ratio).c_str(), kSteadyTickRatio,
                Met(ran && ratio <= kSteadyTickRatio));
}

// velk's CPU against the baseline's plus the pictures' decoding measured
// alone.
inline void Minute(const std::string& label, double velkMs, double baselineMs, double decodingMs,
                   bool ran = true) {
    const double allowance = baselineMs + decodingMs;
    const double ratio = Ratio(velkMs, allowance);
    std::printf("| %s | %.2f ms | %.2f ms + %.2f ms decoding = %.2f ms | %s | ≤ %.1f × (baseline + decoding) | %s |\n",
                label.c_str(), velkMs, baselineMs, decodingMs, allowance, RatioText(ratio).c_str(),
                kMinuteRatio, Met(ran && ratio <= kMinuteRatio));
}

// The minute against the baseline plus the decoding with every picture
// kept in memory of its own (decode_pictures --keep), judged by nothing:
// how much of the minute's excess is the pictures' memory.
inline void MinuteKept(const std::string& label, double velkMs, double baselineMs,
                       double keptMs) {
    const double allowance = baselineMs + keptMs;
    std::printf("| %s | %.2f ms | %.2f ms + %.2f ms decoding, pictures kept = %.2f ms | %s | — | — |\n",
                label.c_str(), velkMs, baselineMs, keptMs, allowance,
                RatioText(Ratio(velkMs, allowance)).c_str());
}

inline void Resident(const std::string& label, long velkKiB, long baselineKiB, bool ran = true) {
    const double extra = static_cast<double>(velkKiB - baselineKiB) / 1024.0;
    std::printf("| %s | %.1f MiB | %.1f MiB | %+.1f MiB | ≤ baseline + %.0f MiB | %s |\n",
                label.c_str(), static_cast<double>(velkKiB) / 1024.0,
                static_cast<double>(baselineKiB) / 1024.0, extra, kExtraResidentMiB,
                Met(ran && extra <= kExtraResidentMiB));
}

inline void Growth(const std::string& label, long velkKiB, long baselineKiB, bool ran = true) {
    std::printf("| %s | %+ld KiB | %+ld KiB | — | flat (< %ld KiB) | %s |\n", label.c_str(), velkKiB,
                baselineKiB, kFlatKiB, Met(ran && velkKiB < kFlatKiB));
}

// A figure shown beside the targets, judged by none.
inline void Unjudged(const std::string& label, double velkMs, double baselineMs) {
    std::printf("| %s | %.3f ms | %.3f ms | %s | — | — |\n", label.c_str(), velkMs, baselineMs,
                RatioText(Ratio(velkMs, baselineMs)).c_str());
}

}  // namespace velk::bench::table
