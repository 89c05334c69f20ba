// Runs the saver and the baseline alternately and measures each from
// outside: start, dismissal, CPU, memory, objects after many ticks.
// Progress goes to stderr, the report in Markdown to stdout.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "format.h"
#include "options.h"
#include "process_under_test.h"
#include "report.h"
#include "results.h"
#include "scoped_handles.h"
#include "screen_probe.h"

namespace bench {
namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kDismissTimeoutMs = 10000;
constexpr int kFewTicks = 10;
// Lets a repaint or a pointer move reach the program before we look.
constexpr DWORD kSettleMs = 300;
// Start-up work may go on after the first frame (the saver decodes its
// pictures then); the slideshow's CPU is counted from this long after it.
constexpr DWORD kStartupMs = 2000;
// The band where the saver may show photographs and its logo; the
// background probe stays clear of it.
constexpr RECT kPictureBand = {50, 8, 760, 600};

struct Program {
    std::string path;
    std::string arguments;
    UINT_PTR timerId;
    bool writesSettings;  // the saver reads its colour from the registry
};

class Clock {
public:
    Clock() {
        QueryPerformanceFrequency(&frequency_);
        Restart();
    }
    void Restart() { QueryPerformanceCounter(&start_); }
    double Milliseconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / frequency_.QuadPart;
    }

private:
    LARGE_INTEGER frequency_, start_;
};

// The saver's three settings, as decimal text the way it stores them.
bool WriteSaverSettings(COLORREF color) {
    ScopedRegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TarnScreenSaver\\Settings", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::string values[][2] = {
        {"ImageDuration", "1"},
        {"BgColor", std::to_string(color)},
        {"RandomOrder", "1"},
    };
    bool ok = true;
    for (const auto& [name, text] : values) {
        ok = RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS && ok;
    }
    return ok;
}

// Drives `count` slideshow ticks, each as the real timer would give it: the
// timer's message posted, then the repaint that follows once the program
// is idle. Sent messages are taken before posted ones, so the first sent
// WM_NULL returns before the tick and the second only after it; then
// UpdateWindow makes the program paint what the tick changed. Without that
// a program could let its paints fall behind fast ticks and never show how
// much a repaint costs. Returns the ticks delivered.
int DriveTicks(HWND window, UINT_PTR timerId, int count) {
    for (int i = 0; i < count; ++i) {
        DWORD_PTR ignored = 0;
        if (!PostMessageA(window, WM_TIMER, timerId, 0) ||
            !SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) ||
            !SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) {
            return i;
        }
        UpdateWindow(window);
    }
    return count;
}

void AddIfKnown(Samples& samples, std::optional<double> value) {
    if (value) samples.Add(*value);
}

class Bench {
public:
    explicit Bench(const Options& options) : options_(options) {
        pointerX_ = screen_.Width() / 2;
        pointerY_ = screen_.Height() / 2;
    }

    // One launch of `program`: start, optionally the long measurements,
    // then dismissal. Measurements go to `results` unless it is a warm-up.
    void Run(const Program& program, bool longRun, ProgramResults* results) {
        ProgramResults scratch;
        ProgramResults& out = results ? *results : scratch;
        if (program.writesSettings && !WriteSaverSettings(options_.color)) {
            out.problems.push_back("could not write the saver's settings");
            return;
        }
        SetCursorPos(pointerX_, pointerY_);
        WaitForBackgroundGone();

        ProcessUnderTest process;
        Clock clock;
        if (!process.Start(program.path, program.arguments)) {
            out.problems.push_back(Printf("could not start %s (error %lu)", program.path.c_str(),
                                          GetLastError()));
            return;
        }
        HWND window = WaitForFirstFrame(process);
        if (!window) {
            out.problems.push_back(process.HasEnded() ? "ended before its first frame"
                                                      : "no first frame within 30 s");
            return;
        }
        out.firstFrameMs.Add(clock.Milliseconds());
        // Start-up may run threads that are gone by now.
        AddIfKnown(out.startupCpuMs, process.TotalCpuMilliseconds());

        if (longRun) MeasureLong(process, window, program.timerId, clock, out);

        // The first pointer event only records where the pointer is; a 1-pixel
        // move makes sure one is recorded, the 10-pixel move then ends it.
        SetCursorPos(pointerX_ + 1, pointerY_ + 1);
        Sleep(kSettleMs);
        clock.Restart();
        SetCursorPos(pointerX_ + 11, pointerY_ + 1);
        if (process.WaitForEnd(kDismissTimeoutMs)) {
            out.dismissMs.Add(clock.Milliseconds());
        } else {
            out.problems.push_back("did not end on a 10-pixel pointer move");
            process.Kill();
        }
    }

private:
    // A window left by the previous run may take a moment to go.
    void WaitForBackgroundGone() {
        for (int i = 0; i < 300 && screen_.AnyMonitorShows(options_.color); ++i) Sleep(10);
    }

    HWND WaitForFirstFrame(const ProcessUnderTest& process) {
        Clock clock;
        HWND window = nullptr;
        while (clock.Milliseconds() < kStartTimeoutMs) {
            if (!window) window = process.FindVisibleWindow();
            if (window && screen_.EveryMonitorShows(options_.color)) return window;
            if (process.HasEnded()) return nullptr;
            Sleep(1);
        }
        return nullptr;
    }

    // Waits until `launch` has run for `milliseconds`; at once if it has.
    static void SleepUntil(const Clock& launch, double milliseconds) {
        const double left = milliseconds - launch.Milliseconds();
        if (left > 0) Sleep(static_cast<DWORD>(left));
    }

    // The slideshow period runs from the launch for --cpu-seconds at one
    // tick a second. Its second half is the steady state: the pictures are
    // decoded by then, so the working set there is the one to judge, and
    // its ticks are the steady ticks.
    void MeasureLong(ProcessUnderTest& process, HWND window, UINT_PTR timerId,
                     const Clock& launch, ProgramResults& out) {
        Sleep(kStartupMs);
        AddIfKnown(out.startupSettledCpuMs, process.TotalCpuMilliseconds());
        const double periodMs = options_.cpuSeconds * 1000.0;
        SleepUntil(launch, periodMs / 2);
        if (const auto memory = process.Memory()) out.workingSetDecodedMiB.Add(memory->workingSetMiB);
        const auto cpuBefore = process.CpuMilliseconds();
        Clock clock;
        SleepUntil(launch, periodMs);
        const auto cpuAfter = process.CpuMilliseconds();
        // Threads that started and ended on the way count here too.
        const auto cpuWhole = process.TotalCpuMilliseconds();
        const double seconds = clock.Milliseconds() / 1000.0;
        if (cpuBefore && cpuAfter && cpuWhole && seconds > 0) {
            // One slideshow tick a second.
            out.cpuPerTickMs.Add((*cpuAfter - *cpuBefore) / seconds);
            out.minuteCpuMs.Add(*cpuWhole);
        } else {
            out.problems.push_back("the CPU time of the process could not be read");
        }
        if (const auto memory = process.Memory()) {
            out.peakWorkingSetMiB.Add(memory->peakWorkingSetMiB);
            out.peakPrivateMiB.Add(memory->peakPrivateMiB);
        } else {
            out.problems.push_back("GetProcessMemoryInfo failed");
        }

        if (DriveTicks(window, timerId, kFewTicks) != kFewTicks) {
            out.problems.push_back("the window stopped taking driven ticks");
            return;
        }
        Sleep(kSettleMs);
        SampleAfterTicks(process, out.workingSetAfterFewMiB, out.privateAfterFewMiB,
                         out.gdiAfterFew, out.userAfterFew);

        clock.Restart();
        const auto cpuBeforeTicks = process.CpuMilliseconds();
        const int many = options_.ticks - kFewTicks;
        const int delivered = DriveTicks(window, timerId, many);
        out.ticksPerSecond.Add(delivered / (clock.Milliseconds() / 1000.0));
        const auto cpuAfterTicks = process.CpuMilliseconds();
        if (delivered > 0 && cpuBeforeTicks && cpuAfterTicks) {
            out.cpuPerDrivenTickMs.Add((*cpuAfterTicks - *cpuBeforeTicks) / delivered);
        }
        if (delivered != many) {
            out.problems.push_back(Printf("the window took only %d of %d driven ticks",
                                          delivered + kFewTicks, options_.ticks));
            return;
        }
        Sleep(kSettleMs);
        SampleAfterTicks(process, out.workingSetAfterManyMiB, out.privateAfterManyMiB,
                         out.gdiAfterMany, out.userAfterMany);

        // After so many ticks the window must still paint: a program that
        // leaks drawing objects runs out of them and leaves holes.
        InvalidateRect(window, nullptr, TRUE);
        Sleep(kSettleMs);
        ++out.repaintChecks;
        if (screen_.EveryMonitorShows(options_.color) &&
            screen_.Shows(screen_.Width() / 2, screen_.Height() - 100, options_.color)) {
            ++out.repaintsCorrect;
        }
        out.picturePixelsAfterMany.Add(screen_.CountOtherThan(options_.color, kPictureBand, 16));
    }

    void SampleAfterTicks(const ProcessUnderTest& process, Samples& workingSet, Samples& privateBytes,
                          Samples& gdi, Samples& user) {
        if (const auto memory = process.Memory()) {
            workingSet.Add(memory->workingSetMiB);
            privateBytes.Add(memory->privateMiB);
        }
        const GuiObjects objects = process.Objects();
        gdi.Add(objects.gdi);
        user.Add(objects.user);
    }

    const Options& options_;
    ScreenProbe screen_;
    int pointerX_, pointerY_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    const bool haveVelk =
        !options.velk.empty() && GetFileAttributesA(options.velk.c_str()) != INVALID_FILE_ATTRIBUTES;
    const Program velk{options.velk, "/s", options.velkTimerId, true};
    const Program baseline{options.baseline, "/s " + std::to_string(options.color),
                           options.baselineTimerId, false};
    ProgramResults velkResults;
    velkResults.name = "Velk.scr";
    velkResults.measured = haveVelk;
    ProgramResults baselineResults;
    baselineResults.name = "baseline";
    baselineResults.measured = true;

    Bench bench(options);
    for (int i = 0; i < options.warmups; ++i) {
        std::fprintf(stderr, "warm-up %d\n", i + 1);
        if (haveVelk) bench.Run(velk, false, nullptr);
        bench.Run(baseline, false, nullptr);
    }
    for (int run = 0; run < options.runs; ++run) {
        const bool longRun = run < options.longRuns;
        std::fprintf(stderr, "run %d of %d%s\n", run + 1, options.runs, longRun ? " (long)" : "");
        // Alternate which program goes first, so neither always starts on a
        // system that has just been busy with the other.
        for (int turn = 0; turn < 2; ++turn) {
            const bool velkTurn = (turn == 0) == (run % 2 == 0);
            if (velkTurn && haveVelk) bench.Run(velk, longRun, &velkResults);
            if (!velkTurn) bench.Run(baseline, longRun, &baselineResults);
        }
    }
    if (!haveVelk) std::fprintf(stderr, "no Velk.scr at %s: baseline only\n", options.velk.c_str());

    PrintReport(stdout, options, velkResults, baselineResults);
    return 0;
}
