// Measures the Linux program against the baseline module on the X server
// of $DISPLAY, both in a full-screen window of the driver's own as
// XScreenSaver gives one (--window-id), alternately, and prints a Markdown
// table against the targets that hold for every backend: first frame, CPU
// per tick in the steady state, CPU over the first stretch from launch at
// one picture a second against the baseline's plus the decoding of the
// pictures measured alone (DECODER), resident memory once every picture has
// been shown, and its growth over the stretch; then memory over a long
// slideshow (--soak-ticks, 10,000 by default, 0 to skip), its clock sped up
// by libfaketime so that ticks of one second follow each other in a
// hundredth of that.
//
//   linux_bench VELK BASELINE DECODER [--runs N] [--seconds S] [--soak-ticks T]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process_figures.h"
#include "target_table.h"
#include "support/child_process.h"
#include "support/screen.h"

namespace {

namespace table = velk::bench::table;

using velk::bench::CpuMs;
using velk::bench::Median;
using velk::bench::StatusKiB;
using velk::linux_test::ChildProcess;
using velk::linux_test::Rgb;
using velk::linux_test::TestWindow;
using velk::linux_test::WaitUntilFast;
using XScreen = velk::linux_test::Screen;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace bench = velk::bench;

const Rgb kBackground{0x20, 0x40, 0x60};
const Rgb kWindowColor{0x00, 0xC0, 0x00};

// The process that serves $DISPLAY (":N" or "host:N.S"), found as the
// holder of the display's listening socket; 0 if none is.
pid_t XServerPid() {
    const char* display = std::getenv("DISPLAY");
    const char* colon = display ? std::strchr(display, ':') : nullptr;
    if (colon == nullptr) return 0;
    std::string number = colon + 1;
    number = number.substr(0, number.find('.'));
    const std::string path = "/tmp/.X11-unix/X" + number;
    // The socket's inode, from the kernel's table of Unix sockets.
    std::ifstream table("/proc/net/unix");
    std::string inode;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::vector<std::string> all;
        for (std::string field; fields >> field;) all.push_back(field);
        if (all.size() >= 8 && all.back() == path) inode = all[6];
    }
    if (inode.empty()) return 0;
    const std::string link = "socket:[" + inode + "]";
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& process : fs::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        for (const auto& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code readError;
            if (fs::read_symlink(fd.path(), readError).string() == link) {
                return static_cast<pid_t>(std::stol(name));
            }
        }
    }
    return 0;
}

struct Program {
    std::string name, path;
    std::vector<double> firstFrameMs;
    double minuteCpuMs = 0;      // from the launch to the end of the stretch
    long shownKiB = 0;           // resident once every picture has been shown
    long growthKiB = 0;          // over the steady ticks
    double steadyCpuMs = 0;      // over the steady ticks
    int growthTicks = 0;         // the steady ticks
    double serverGrowthKiB = 0;  // the X server's resident memory, launch to end
    // The long slideshow: resident memory after the warm-up ticks and at the
    // end, and the CPU of the ticks after the warm-up.
    long soakWarmKiB = 0, soakEndKiB = 0;
    double soakCpuMs = 0;
    int soakWarmUpTicks = 0;  // the ticks before the first figures
    bool soakSurvived = false;
};

// libfaketime, preloaded: the program's clocks and the timeouts of its
// waits run `kSpeedUp` times as fast, so a timer of one second fires every
// 10 ms of real time. Nothing in the program changes.
constexpr int kSpeedUp = 100;
const char* const kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// Starts the program in a full-screen window and returns it once every
// corner shows the background; the time that took in `ms`.
std::unique_ptr<ChildProcess> Launch(XScreen& screen, TestWindow& window, const Program& program,
                                     double& ms,
                                     const std::map<std::string, std::string>& environment = {}) {
    const int w = screen.Width(), h = screen.Height();
    const auto begun = Clock::now();
    auto child = std::make_unique<ChildProcess>(
        std::vector<std::string>{program.path, "--window-id", window.IdText(), "--background",
                                 "#204060", "--duration", "1", "--same-order"},
        environment);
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

// Runs the program for `ticks` ticks of its one-second timer on a sped-up
// clock: memory after a tenth of them (every picture made by then) and at
// the end.
void Soak(XScreen& screen, Program& program, int ticks) {
    TestWindow window(screen, 0, 0, screen.Width(), screen.Height(), kWindowColor);
    double ms = 0;
    auto child = Launch(screen, window, program, ms,
                        {{"LD_PRELOAD", kFakeTimeLibrary},
                         {"FAKETIME", "+0 x" + std::to_string(kSpeedUp)}});
    const pid_t pid = child->Pid();
    const auto realTime = [](int count) {
        return std::chrono::milliseconds(count * 1000 / kSpeedUp);
    };
    const int warmUp = ticks / 10;
    program.soakWarmUpTicks = warmUp;
    std::this_thread::sleep_for(realTime(warmUp));
    program.soakWarmKiB = StatusKiB(pid, "VmRSS");
    const double cpuWarm = CpuMs(pid);
    std::this_thread::sleep_for(realTime(ticks - warmUp));
    program.soakSurvived = child->Running();
    program.soakEndKiB = StatusKiB(pid, "VmRSS");
    program.soakCpuMs = CpuMs(pid) - cpuWarm;
    child->Signal(SIGTERM);
    child->Wait(5s);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = bench::ReadDriverOptions(argc, argv, 10);
    if (!options) return argc < 4 ? 2 : 1;
    const int runs = options->runs, seconds = options->seconds;
    const int soakTicks = options->soakTicks;
    const double decodingMs = options->decodingMs;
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
    const pid_t server = XServerPid();
    for (Program& program : programs) {
        TestWindow window(screen, 0, 0, screen.Width(), screen.Height(), kWindowColor);
        const long serverBefore = server ? StatusKiB(server, "VmRSS") : 0;
        double ms = 0;
        const auto begun = Clock::now();
        auto child = Launch(screen, window, program, ms);
        const pid_t pid = child->Pid();
        // The steady state counts from the middle of the stretch, and at
        // least 14 s in: by then the fixed order has shown every photograph
        // (one a second), each made once.
        const int settle = std::min(seconds, std::max(seconds / 2, 14));
        std::this_thread::sleep_until(begun + std::chrono::seconds(settle));
        program.shownKiB = StatusKiB(pid, "VmRSS");
        const double cpuMiddle = CpuMs(pid);
        std::this_thread::sleep_until(begun + std::chrono::seconds(seconds));
        const double cpuEnd = CpuMs(pid);
        program.minuteCpuMs = cpuEnd;  // the process's whole life so far
        program.steadyCpuMs = cpuEnd - cpuMiddle;
        program.growthKiB = StatusKiB(pid, "VmRSS") - program.shownKiB;
        program.growthTicks = seconds - settle;
        if (server) {
            program.serverGrowthKiB = static_cast<double>(StatusKiB(server, "VmRSS") - serverBefore);
        }
        child->Signal(SIGTERM);
        child->Wait(5s);
    }

    if (soakTicks > 0) {
        for (Program& program : programs) Soak(screen, program, soakTicks);
    }

    const Program& v = programs[0];
    const Program& b = programs[1];
    table::Header();
    table::FirstFrame(table::Text("Launch → first frame (median of %d)", runs),
                      Median(v.firstFrameMs), Median(b.firstFrameMs));
    table::SteadyTick(table::Text("CPU per tick, steady (last %d ticks)", v.growthTicks),
                      v.steadyCpuMs / v.growthTicks, b.steadyCpuMs / b.growthTicks);
    table::Minute(table::Text("CPU over the first %d s from launch, one picture a second", seconds),
                  v.minuteCpuMs, b.minuteCpuMs, decodingMs);
    table::MinuteKept("The same against the decoding with every picture kept", v.minuteCpuMs,
                      b.minuteCpuMs, options->decodingKeptMs);
    table::Resident(table::Text("Resident memory, every picture shown (%d s in)", seconds - v.growthTicks),
                    v.shownKiB, b.shownKiB);
    table::Growth(table::Text("Resident growth over the last %d ticks", v.growthTicks), v.growthKiB,
                  b.growthKiB);
    if (soakTicks > 0) {
        const int measured = soakTicks - v.soakWarmUpTicks;
        const auto growth = [](const Program& p) { return p.soakEndKiB - p.soakWarmKiB; };
        table::Growth(table::Text("Resident growth, tick %d → %d (clock sped up %d ×)",
                                  v.soakWarmUpTicks, soakTicks, kSpeedUp),
                      growth(v), growth(b), v.soakSurvived);
        table::Unjudged(table::Text("CPU per tick over those %d ticks", measured),
                        v.soakCpuMs / measured, b.soakCpuMs / measured);
        if (!v.soakSurvived || !b.soakSurvived) {
            std::printf("\n%s ended before its %d ticks were over.\n",
                        v.soakSurvived ? "The baseline" : "velk", soakTicks);
        }
    }
    if (server) {
        std::printf("| X server resident growth, launch to end | %+.0f KiB | %+.0f KiB | — | — | — |\n",
                    v.serverGrowthKiB, b.serverGrowthKiB);
    }
    return 0;
}
