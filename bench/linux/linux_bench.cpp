// Measures the Linux program against the baseline module on the X server
// of $DISPLAY, both in a full-screen window of the driver's own as
// XScreenSaver gives one (--window-id), alternately, and prints a Markdown
// table: first frame, CPU over a stretch of slideshow at one picture a
// second and per tick, peak resident memory, and resident memory growth
// over the stretch.
//
//   linux_bench VELK BASELINE [--runs N] [--seconds S]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/screen.h"

namespace {

using velk::linux_test::ChildProcess;
using velk::linux_test::Rgb;
using velk::linux_test::TestWindow;
using velk::linux_test::WaitUntilFast;
using XScreen = velk::linux_test::Screen;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const Rgb kBackground{0x20, 0x40, 0x60};
const Rgb kWindowColor{0x00, 0xC0, 0x00};

// User plus system CPU of a process, in milliseconds (/proc/<pid>/stat).
double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) { stime = std::stoll(field); break; }
    }
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/<pid>/status in KiB ("VmHWM", "VmRSS").
long StatusKiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

struct Program {
    std::string name, path;
    std::vector<double> firstFrameMs;
    double cpuMs = 0, peakKiB = 0, growthKiB = 0;
};

// Starts the program in a full-screen window and returns it once every
// corner shows the background; the time that took in `ms`.
std::unique_ptr<ChildProcess> Launch(XScreen& screen, TestWindow& window, const Program& program,
                                     double& ms) {
    const int w = screen.Width(), h = screen.Height();
    const auto begun = Clock::now();
    auto child = std::make_unique<ChildProcess>(
        std::vector<std::string>{program.path, "--window-id", window.IdText(), "--background",
                                 "#204060", "--duration", "1", "--same-order"});
    const bool drawn = WaitUntilFast(
        [&] {
            return screen.PixelAt(2, 2) == kBackground && screen.PixelAt(w - 3, 2) == kBackground &&
                   screen.PixelAt(2, h - 3) == kBackground && screen.PixelAt(w - 3, h - 3) == kBackground;
        },
        10s);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    if (!drawn) ms = -1;
    return child;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VELK BASELINE [--runs N] [--seconds S]\n", argv[0]);
        return 2;
    }
    int runs = 10, seconds = 60;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--runs") runs = std::stoi(argv[i + 1]);
        if (std::string(argv[i]) == "--seconds") seconds = std::stoi(argv[i + 1]);
    }
    XScreen screen;
    Program programs[2];
    programs[0].name = "velk";
    programs[0].path = argv[1];
    programs[1].name = "baseline";
    programs[1].path = argv[2];

    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            TestWindow window(screen, 0, 0, screen.Width(), screen.Height(), kWindowColor);
            double ms = 0;
            auto child = Launch(screen, window, program, ms);
            program.firstFrameMs.push_back(ms);
            child->Signal(SIGTERM);
            child->Wait(5s);
        }
    }
    for (Program& program : programs) {
        TestWindow window(screen, 0, 0, screen.Width(), screen.Height(), kWindowColor);
        double ms = 0;
        auto child = Launch(screen, window, program, ms);
        std::this_thread::sleep_for(2s);  // past the start-up and the first tick
        const pid_t pid = child->Pid();
        const double cpuBefore = CpuMs(pid);
        // Growth counts from the middle of the stretch: by then the fixed
        // order has shown every photograph, each decoded once and kept.
        std::this_thread::sleep_for(std::chrono::seconds(seconds / 2));
        const long rssMiddle = StatusKiB(pid, "VmRSS");
        std::this_thread::sleep_for(std::chrono::seconds(seconds - seconds / 2));
        program.cpuMs = CpuMs(pid) - cpuBefore;
        program.growthKiB = static_cast<double>(StatusKiB(pid, "VmRSS") - rssMiddle);
        program.peakKiB = static_cast<double>(StatusKiB(pid, "VmHWM"));
        child->Signal(SIGTERM);
        child->Wait(5s);
    }

    const Program& v = programs[0];
    const Program& b = programs[1];
    // A baseline that used no measurable CPU (the kernel counts in steps of
    // 10 ms) gives no ratio; the figure is then judged by the difference.
    auto ratio = [](double a, double c) { return c > 0 ? a / c : (a > 0 ? 1e9 : 1.0); };
    auto ratioText = [](double r) {
        char text[32];
        if (r >= 1e9) return std::string("∞ (baseline 0)");
        std::snprintf(text, sizeof text, "%.2f ×", r);
        return std::string(text);
    };
    auto met = [](bool ok) { return ok ? "yes" : "**no**"; };
    const double ff = ratio(Median(v.firstFrameMs), Median(b.firstFrameMs));
    std::printf("| Figure | velk | baseline | velk / baseline | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| Launch → first frame (median of %d) | %.1f ms | %.1f ms | %.2f × | ≤ 1.10 × | %s |\n",
                runs, Median(v.firstFrameMs), Median(b.firstFrameMs), ff, met(ff <= 1.10));
    const double cpu = ratio(v.cpuMs, b.cpuMs);
    std::printf("| CPU over %d s at one picture a second | %.1f ms | %.1f ms | %s | ≤ 1.3 × | %s |\n",
                seconds, v.cpuMs, b.cpuMs, ratioText(cpu).c_str(), met(cpu <= 1.3));
    std::printf("| CPU per tick | %.3f ms | %.3f ms | %s | ≤ 1.3 × | %s |\n", v.cpuMs / seconds,
                b.cpuMs / seconds, ratioText(cpu).c_str(), met(cpu <= 1.3));
    const double extra = (v.peakKiB - b.peakKiB) / 1024.0;
    std::printf("| Peak resident memory | %.1f MiB | %.1f MiB | %+.1f MiB | ≤ baseline + 3 MiB | %s |\n",
                v.peakKiB / 1024.0, b.peakKiB / 1024.0, extra, met(extra <= 3.0));
    std::printf("| Resident growth over the last %d ticks | %+.0f KiB | %+.0f KiB | — | flat (< 256 KiB) | %s |\n",
                seconds - seconds / 2, v.growthKiB, b.growthKiB, met(v.growthKiB < 256));
    return 0;
}
