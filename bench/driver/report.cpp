#include "report.h"

#include <windows.h>

#include <string>
#include <vector>

#include "format.h"

namespace bench {
namespace {

// Memory may settle by a few pages after the first ticks; a leak of even
// 26 bytes a tick shows above this over 10,000 ticks.
constexpr double kFlatToleranceMiB = 0.25;
constexpr double kSizeLimitKiB = 512;
// The targets that hold for every backend.
constexpr double kFirstFrameRatio = 1.10;
constexpr double kSteadyTickRatio = 1.3;
constexpr double kMinuteRatio = 1.1;
constexpr double kExtraWorkingSetMiB = 3;

std::string Number(double value, int decimals) { return Printf("%.*f", decimals, value); }

std::string Cell(const Samples& samples, int decimals, const char* unit) {
    if (samples.Empty()) return "—";
    std::string text = Number(samples.Median(), decimals) + " " + unit;
    if (samples.Count() > 1) {
        text += " (" + Number(samples.Min(), decimals) + "–" + Number(samples.Max(), decimals) + ")";
    }
    return text;
}

// Per-run differences many - few, for the runs that have both.
Samples Growth(const Samples& few, const Samples& many) {
    Samples growth;
    for (size_t i = 0; i < few.Count() && i < many.Count(); ++i) {
        growth.Add(many.Values()[i] - few.Values()[i]);
    }
    return growth;
}

std::string SignedCell(const Samples& samples, int decimals, const char* unit) {
    if (samples.Empty()) return "—";
    std::string text = Printf("%+.*f %s", decimals, samples.Median(), unit);
    if (samples.Count() > 1) {
        text += Printf(" (%+.*f–%+.*f)", decimals, samples.Min(), decimals, samples.Max());
    }
    return text;
}

struct Row {
    std::string figure, velk, baseline, comparison, target, met;
};

const char* YesNo(bool met) { return met ? "yes" : "**no**"; }

class Table {
public:
    Table(const ProgramResults& velk, const ProgramResults& baseline)
        : velk_(velk), baseline_(baseline) {}

    // A figure compared as velk / baseline, with an optional upper limit.
    void Ratio(const char* figure, const Samples ProgramResults::*field, int decimals,
               const char* unit, double limit = 0) {
        const Samples& v = velk_.*field;
        const Samples& b = baseline_.*field;
        Row row{figure, Cell(v, decimals, unit), Cell(b, decimals, unit), "—",
                limit > 0 ? Printf("≤ %.2f ×", limit) : "—", "—"};
        if (!v.Empty() && !b.Empty() && b.Median() > 0) {
            const double ratio = v.Median() / b.Median();
            row.comparison = Printf("%.2f ×", ratio);
            if (limit > 0) row.met = YesNo(ratio <= limit);
        }
        rows_.push_back(row);
    }

    // A figure compared as velk - baseline, with an optional allowance.
    void Difference(const char* figure, const Samples ProgramResults::*field, double allowance = 0) {
        const Samples& v = velk_.*field;
        const Samples& b = baseline_.*field;
        Row row{figure, Cell(v, 1, "MiB"), Cell(b, 1, "MiB"), "—",
                allowance > 0 ? Printf("≤ baseline + %.0f MiB", allowance) : "—", "—"};
        if (!v.Empty() && !b.Empty()) {
            const double difference = v.Median() - b.Median();
            row.comparison = Printf("%+.1f MiB", difference);
            if (allowance > 0) row.met = YesNo(difference <= allowance);
        }
        rows_.push_back(row);
    }

    // The CPU over the slideshow period against the baseline's plus the
    // saver's one-time decoding of its pictures, measured alone: the
    // saver has that work and the baseline does not.
    void Minute(const char* figure, const Samples ProgramResults::*field, double decodingMs) {
        const Samples& v = velk_.*field;
        const Samples& b = baseline_.*field;
        Row row{figure, Cell(v, 1, "ms"), Cell(b, 1, "ms"), "—",
                Printf("≤ %.2f × (baseline + decoding)", kMinuteRatio), "—"};
        if (!v.Empty() && !b.Empty() && decodingMs >= 0) {
            const double allowed = b.Median() + decodingMs;
            row.baseline = Printf("%.1f ms + %.1f ms decoding = %.1f ms", b.Median(), decodingMs,
                                  allowed);
            const double ratio = v.Median() / allowed;
            row.comparison = Printf("%.2f ×", ratio);
            row.met = YesNo(ratio <= kMinuteRatio);
        }
        rows_.push_back(row);
    }

    // A figure after few and after many ticks, which should not grow.
    void Flat(const char* figure, const Samples ProgramResults::*few,
              const Samples ProgramResults::*many) {
        const Samples velkGrowth = Growth(velk_.*few, velk_.*many);
        const Samples baselineGrowth = Growth(baseline_.*few, baseline_.*many);
        Row row{figure, SignedCell(velkGrowth, 2, "MiB"), SignedCell(baselineGrowth, 2, "MiB"),
                "—", Printf("flat (< %.0f KiB)", kFlatToleranceMiB * 1024), "—"};
        if (!velkGrowth.Empty()) row.met = YesNo(velkGrowth.Max() < kFlatToleranceMiB);
        rows_.push_back(row);
    }

    void Objects(const char* figure, const Samples ProgramResults::*few,
                 const Samples ProgramResults::*many) {
        const bool reported = AnyAboveZero(velk_.*few) || AnyAboveZero(velk_.*many) ||
                              AnyAboveZero(baseline_.*few) || AnyAboveZero(baseline_.*many);
        Row row{figure, "—", "—", "—", "equal (flat)", "—"};
        if (!reported && !(baseline_.*few).Empty()) {
            row.velk = velk_.measured ? "not reported by Wine" : "—";
            row.baseline = "not reported by Wine";
        } else if (reported) {
            row.velk = FewToMany(velk_.*few, velk_.*many);
            row.baseline = FewToMany(baseline_.*few, baseline_.*many);
            const Samples growth = Growth(velk_.*few, velk_.*many);
            if (!growth.Empty()) row.met = YesNo(growth.Min() == 0 && growth.Max() == 0);
        }
        rows_.push_back(row);
    }

    void Add(Row row) { rows_.push_back(std::move(row)); }

    void Print(std::FILE* out) const {
        std::fprintf(out, "| Figure | Velk.scr | baseline | Velk / baseline | Target | Met |\n");
        std::fprintf(out, "|---|---|---|---|---|---|\n");
        for (const Row& row : rows_) {
            std::fprintf(out, "| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(),
                         row.velk.c_str(), row.baseline.c_str(), row.comparison.c_str(),
                         row.target.c_str(), row.met.c_str());
        }
    }

private:
    static bool AnyAboveZero(const Samples& samples) {
        for (double value : samples.Values()) {
            if (value > 0) return true;
        }
        return false;
    }

    static std::string FewToMany(const Samples& few, const Samples& many) {
        if (few.Empty()) return "—";
        return Number(few.Median(), 0) + " → " + Number(many.Median(), 0);
    }

    const ProgramResults& velk_;
    const ProgramResults& baseline_;
    std::vector<Row> rows_;
};

// The size of a file in KiB, or a negative number when it is not there.
double FileKiB(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / 1024.0;
}

std::string SizeOf(const Options& options, const std::string& label) {
    for (const SizedFile& file : options.sizes) {
        if (file.label == label) {
            const double kib = FileKiB(file.path);
            return kib < 0 ? "—" : Number(kib, 0) + " KiB";
        }
    }
    return "—";
}

// Size rows, one per architecture named in --size velk-ARCH=... or baseline-ARCH=...
void AddSizeRows(Table& table, const Options& options) {
    std::vector<std::string> architectures;
    for (const SizedFile& file : options.sizes) {
        const size_t dash = file.label.find('-');
        if (dash == std::string::npos) continue;
        const std::string architecture = file.label.substr(dash + 1);
        bool seen = false;
        for (const std::string& known : architectures) seen = seen || known == architecture;
        if (!seen) architectures.push_back(architecture);
    }
    for (const std::string& architecture : architectures) {
        Row row{"File size, " + architecture, SizeOf(options, "velk-" + architecture),
                SizeOf(options, "baseline-" + architecture), "—", "—", "—"};
        for (const SizedFile& file : options.sizes) {
            if (file.label != "velk-" + architecture) continue;
            const double kib = FileKiB(file.path);
            if (architecture == "x86_64") {
                row.target = Printf("≤ %.0f KiB", kSizeLimitKiB);
                if (kib >= 0) row.met = YesNo(kib <= kSizeLimitKiB);
            }
        }
        table.Add(row);
    }
}

void PrintSamples(std::FILE* out, const char* name, const Samples& samples, int decimals) {
    if (samples.Empty()) return;
    std::fprintf(out, "  - %s:", name);
    for (double value : samples.Values()) std::fprintf(out, " %.*f", decimals, value);
    std::fprintf(out, "\n");
}

void PrintRawResults(std::FILE* out, const ProgramResults& results) {
    std::fprintf(out, "- %s\n", results.name.c_str());
    if (!results.measured) {
        std::fprintf(out, "  - not measured\n");
        return;
    }
    PrintSamples(out, "first frame, ms", results.firstFrameMs, 1);
    PrintSamples(out, "CPU to first frame, ms", results.startupCpuMs, 1);
    PrintSamples(out, "dismiss, ms", results.dismissMs, 1);
    PrintSamples(out, "CPU to 2 s after the first frame, ms", results.startupSettledCpuMs, 1);
    PrintSamples(out, "CPU from launch to the end of the slideshow period, ms",
                 results.minuteCpuMs, 1);
    PrintSamples(out, "CPU per steady slideshow tick, ms", results.cpuPerTickMs, 3);
    PrintSamples(out, "working set, pictures decoded, MiB", results.workingSetDecodedMiB, 2);
    PrintSamples(out, "CPU per driven tick, ms", results.cpuPerDrivenTickMs, 3);
    PrintSamples(out, "peak working set, MiB", results.peakWorkingSetMiB, 2);
    PrintSamples(out, "peak private bytes, MiB", results.peakPrivateMiB, 2);
    PrintSamples(out, "working set after few ticks, MiB", results.workingSetAfterFewMiB, 2);
    PrintSamples(out, "working set after many ticks, MiB", results.workingSetAfterManyMiB, 2);
    PrintSamples(out, "private bytes after few ticks, MiB", results.privateAfterFewMiB, 2);
    PrintSamples(out, "private bytes after many ticks, MiB", results.privateAfterManyMiB, 2);
    PrintSamples(out, "GDI objects after few ticks", results.gdiAfterFew, 0);
    PrintSamples(out, "GDI objects after many ticks", results.gdiAfterMany, 0);
    PrintSamples(out, "USER objects after few ticks", results.userAfterFew, 0);
    PrintSamples(out, "USER objects after many ticks", results.userAfterMany, 0);
    PrintSamples(out, "driven ticks per second", results.ticksPerSecond, 0);
    PrintSamples(out, "picture grid points off the background after many ticks",
                 results.picturePixelsAfterMany, 0);
    for (const std::string& problem : results.problems) {
        std::fprintf(out, "  - problem: %s\n", problem.c_str());
    }
}

}  // namespace

void PrintReport(std::FILE* out, const Options& options, const ProgramResults& velk,
                 const ProgramResults& baseline) {
    Table table(velk, baseline);
    const std::string launches = Printf("Launch → first frame (median of %d)", options.runs);
    table.Ratio(launches.c_str(), &ProgramResults::firstFrameMs, 0, "ms", kFirstFrameRatio);
    // A tenth of a millisecond: the figure is a few ms, so whole ones would
    // turn one clock step into a fifth of the ratio.
    table.Ratio("Dismiss: 10-pixel move → process ended", &ProgramResults::dismissMs, 1, "ms",
                1.10);
    table.Ratio("CPU to first frame", &ProgramResults::startupCpuMs, 1, "ms");
    table.Ratio("CPU to 2 s after the first frame", &ProgramResults::startupSettledCpuMs, 1,
                "ms");
    const int half = options.cpuSeconds / 2;
    const std::string tickFigure =
        Printf("CPU per slideshow tick, steady (%d s → %d s from launch)", half, options.cpuSeconds);
    table.Ratio(tickFigure.c_str(), &ProgramResults::cpuPerTickMs, 3, "ms", kSteadyTickRatio);
    table.Ratio("CPU per driven tick (tick and repaint)", &ProgramResults::cpuPerDrivenTickMs, 3,
                "ms", kSteadyTickRatio);
    const std::string minuteFigure =
        Printf("CPU over the first %d s from launch, one picture a second", options.cpuSeconds);
    table.Minute(minuteFigure.c_str(), &ProgramResults::minuteCpuMs, options.decodingMs);
    const std::string decodedFigure = Printf("Working set, every picture decoded (%d s in)", half);
    table.Difference(decodedFigure.c_str(), &ProgramResults::workingSetDecodedMiB,
                     kExtraWorkingSetMiB);
    table.Difference("Peak working set", &ProgramResults::peakWorkingSetMiB);
    table.Difference("Peak private bytes", &ProgramResults::peakPrivateMiB);
    const std::string many = Printf("%d", options.ticks);
    const std::string wsFigure = "Working set growth, 10 → " + many + " ticks";
    const std::string privateFigure = "Private bytes growth, 10 → " + many + " ticks";
    const std::string gdiFigure = "GDI objects, 10 → " + many + " ticks";
    const std::string userFigure = "USER objects, 10 → " + many + " ticks";
    table.Flat(wsFigure.c_str(), &ProgramResults::workingSetAfterFewMiB,
               &ProgramResults::workingSetAfterManyMiB);
    table.Flat(privateFigure.c_str(), &ProgramResults::privateAfterFewMiB,
               &ProgramResults::privateAfterManyMiB);
    table.Objects(gdiFigure.c_str(), &ProgramResults::gdiAfterFew, &ProgramResults::gdiAfterMany);
    table.Objects(userFigure.c_str(), &ProgramResults::userAfterFew,
                  &ProgramResults::userAfterMany);
    auto repaints = [](const ProgramResults& results) {
        return results.repaintChecks ? Printf("%d of %d runs", results.repaintsCorrect,
                                              results.repaintChecks)
                                     : std::string("—");
    };
    Row repaintRow{"Background repainted after " + many + " ticks", repaints(velk),
                   repaints(baseline), "—", "every run", "—"};
    if (velk.repaintChecks) repaintRow.met = YesNo(velk.repaintsCorrect == velk.repaintChecks);
    table.Add(repaintRow);
    table.Ratio("Driven ticks per second", &ProgramResults::ticksPerSecond, 0, "/s");
    if (options.decodingMs >= 0) {
        table.Add({"Decoding the ten pictures alone (bench_decode_pictures, median of 5 processes)",
                   Printf("%.1f ms", options.decodingMs), "—", "—", "—", "—"});
    }
    AddSizeRows(table, options);
    table.Print(out);

    std::fprintf(out, "\nMedians, with min–max over the runs in brackets. Velk.scr ran with "
                      "ImageDuration 1 and BgColor %lu; %d runs each, %d of them long "
                      "(CPU, memory, %d driven ticks).\n",
                 static_cast<unsigned long>(options.color), options.runs, options.longRuns,
                 options.ticks);
    std::fprintf(out, "\n### Every measurement\n\n");
    PrintRawResults(out, velk);
    PrintRawResults(out, baseline);
}

}  // namespace bench
