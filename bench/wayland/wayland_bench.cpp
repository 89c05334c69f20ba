// Measures the Linux program on Wayland against the baseline client
// (baseline_client.cpp, built the same way), side by side under one headless
// sway with one 1280x1024 output, and prints a Markdown table against the
// targets that hold for every backend: first frame, CPU per tick in the
// steady state, CPU over the first stretch from launch against the
// baseline's plus the decoding of the pictures measured alone, resident
// memory once every picture has been shown, and its growth over a long
// slideshow (--soak-ticks, 10,000 by default, 0 to skip) whose clock
// libfaketime speeds up.
//
//   wayland_bench VELK BASELINE DECODER [--runs N] [--seconds S] [--soak-ticks T]
//
// First frame: from the fork that starts the program until it sends the
// request that shows its cover on every output, a commit of a surface that
// has a buffer attached and is a layer surface's (or a toplevel's), as
// libwayland's own log of requests (WAYLAND_DEBUG=client on standard error,
// which both programs print alike) tells it, read through a pipe as it
// comes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/wayland/unique_fd.h"
#include "process_figures.h"
#include "target_table.h"
#include "support/headless_sway.h"

namespace {

namespace table = velk::bench::table;

using velk::bench::CpuMs;
using velk::bench::Median;
using velk::bench::StatusKiB;
using velk::wayland::UniqueFd;
using velk::wayland_test::Client;
using velk::wayland_test::HeadlessSway;
using velk::wayland_test::OutputLayout;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace bench = velk::bench;

// The options both programs run with: one tick a second. The baseline has
// no order to choose; the program takes the fixed one, which shows every
// picture within the first ten ticks.
const std::vector<std::string> kOptions{"--background", "#204060", "--duration", "1"};

// libfaketime, preloaded: the program's clocks and the timeouts of its
// waits run `kSpeedUp` times as fast, so a one-second tick comes every
// 10 ms of real time. Nothing in the program changes.
constexpr int kSpeedUp = 100;
const char* const kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// Reads libwayland's log of requests line by line and says when the
// client has shown a cover on every output.
class CoverWatch {
public:
    explicit CoverWatch(size_t outputs) : outputs_(outputs) {}

    // One line of the log; true once every cover has been shown.
    bool Line(std::string_view line) {
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string_view::npos) return Shown();  // an event, not a request
        const std::string_view call = line.substr(arrow + 4);
        const size_t dot = call.find('.');
        const size_t open = call.find('(');
        if (dot == std::string_view::npos || open == std::string_view::npos || open < dot)
            return Shown();
        const std::string object(call.substr(0, dot));
        const std::string_view request = call.substr(dot + 1, open - dot - 1);
        const std::string_view arguments = call.substr(open + 1);
        if (request == "get_layer_surface" || request == "get_xdg_surface") {
            // The surface is the first object argument after the new id.
            const size_t at = arguments.find("wl_surface@");
            if (at != std::string_view::npos) {
                const std::string_view rest = arguments.substr(at);
                roots_.insert(std::string(rest.substr(0, rest.find_first_of(",)"))));
            }
        } else if (object.starts_with("wl_surface@")) {
            if (request == "attach") {
                if (arguments.starts_with("wl_buffer@")) attached_.insert(object);
                else attached_.erase(object);
            } else if (request == "commit" && attached_.contains(object) &&
                       roots_.contains(object)) {
                shown_.insert(object);
            }
        }
        return Shown();
    }

private:
    bool Shown() const { return shown_.size() >= outputs_; }

    size_t outputs_;
    std::set<std::string> roots_, attached_, shown_;
};

// A program started with libwayland's log of requests on its standard
// error, which is a pipe the driver reads as the lines come. The owner's
// end kills and collects it.
class LoggedLaunch {
public:
    LoggedLaunch(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(writeEnd.get(), STDERR_FILENO);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            for (const auto& [name, value] : environment) {
                if (value.empty()) unsetenv(name.c_str());
                else setenv(name.c_str(), value.c_str(), 1);
            }
            setenv("WAYLAND_DEBUG", "client", 1);
            execv(args[0], args.data());
            _exit(127);
        }
        log_ = std::move(readEnd);
    }
    ~LoggedLaunch() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (const auto end = Clock::now() + 5s; Clock::now() < end;) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return;
            Drain();
            std::this_thread::sleep_for(5ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    LoggedLaunch(const LoggedLaunch&) = delete;
    LoggedLaunch& operator=(const LoggedLaunch&) = delete;

    // Feeds each line of the log to `line` until it returns true (true) or
    // `limit` passes or the log ends (false).
    bool ReadUntil(const std::function<bool(std::string_view)>& line, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        std::string pending;
        char chunk[4096];
        while (pid_ > 0 && log_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{log_.get(), POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t got = read(log_.get(), chunk, sizeof chunk);
            if (got <= 0) return false;
            pending.append(chunk, static_cast<size_t>(got));
            for (size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
                if (line(std::string_view(pending).substr(0, newline))) return true;
                pending.erase(0, newline + 1);
            }
        }
        return false;
    }

private:
    // What it writes while it ends, so that a full pipe never holds it up.
    void Drain() {
        char chunk[4096];
        pollfd fd{log_.get(), POLLIN, 0};
        while (log_ && poll(&fd, 1, 0) > 0 && read(log_.get(), chunk, sizeof chunk) > 0) {
        }
    }

    pid_t pid_ = -1;
    UniqueFd log_;
};

struct Program {
    std::string name, path;
    std::vector<std::string> options;  // its own, after kOptions
    std::vector<double> firstFrameMs;
    double minuteCpuMs = 0;        // from the launch to the end of the stretch
    double steadyCpuMs = 0;        // over the steady ticks, every picture shown
    double swaySteadyCpuMs = 0;    // the compositor's over the same ticks
    int steadyTicks = 0;
    bool survived = false;         // still running at the end of the stretch
    long shownKiB = 0;             // resident once every picture has been shown
    long growthKiB = 0;            // over the steady ticks
    // The long slideshow: resident memory after the warm-up and at the end.
    long soakWarmKiB = 0, soakEndKiB = 0;
    double soakCpuMs = 0;
    int soakWarmUpTicks = 0;
    bool soakSurvived = false;
};

std::vector<std::string> CommandLine(const Program& program) {
    std::vector<std::string> argv{program.path};
    argv.insert(argv.end(), kOptions.begin(), kOptions.end());
    argv.insert(argv.end(), program.options.begin(), program.options.end());
    return argv;
}

double FirstFrame(const HeadlessSway& sway, const Program& program) {
    CoverWatch watch(sway.Outputs().size());
    const auto begun = Clock::now();
    LoggedLaunch launch(CommandLine(program), sway.Environment());
    if (!launch.ReadUntil([&](std::string_view line) { return watch.Line(line); }, 10s)) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

// Sleeps until `offset` after `start`.
void SleepUntil(Clock::time_point start, std::chrono::seconds offset) {
    std::this_thread::sleep_until(start + offset);
}

// `seconds` of slideshow from the launch: the CPU of all of them; memory
// once the fixed order has shown every picture (12 ticks in, or half-way if
// later), and the CPU and growth of the ticks after that.
void Stretch(const HeadlessSway& sway, Program& program, int seconds) {
    const auto begun = Clock::now();
    Client client(CommandLine(program), sway.Environment());
    const pid_t pid = client.Pid();
    const int settle = std::min(seconds, std::max(seconds / 2, 14));
    SleepUntil(begun, std::chrono::seconds(settle));
    program.shownKiB = StatusKiB(pid, "VmRSS");
    const double cpuMiddle = CpuMs(pid);
    const double swayMiddle = CpuMs(sway.Pid());
    SleepUntil(begun, std::chrono::seconds(seconds));
    const double cpuEnd = CpuMs(pid);
    program.minuteCpuMs = cpuEnd;  // the process's whole life so far
    program.steadyCpuMs = cpuEnd - cpuMiddle;
    program.swaySteadyCpuMs = CpuMs(sway.Pid()) - swayMiddle;
    program.steadyTicks = seconds - settle;
    program.growthKiB = StatusKiB(pid, "VmRSS") - program.shownKiB;
    program.survived = client.Running();
}

// `ticks` ticks on a sped-up clock: memory after a tenth of them and at the
// end.
void Soak(const HeadlessSway& sway, Program& program, int ticks) {
    auto environment = sway.Environment();
    environment["LD_PRELOAD"] = kFakeTimeLibrary;
    environment["FAKETIME"] = "+0 x" + std::to_string(kSpeedUp);
    Client client(CommandLine(program), environment);
    const pid_t pid = client.Pid();
    const auto realTime = [](int count) { return std::chrono::milliseconds(count * 1000 / kSpeedUp); };
    const int warmUp = ticks / 10;
    program.soakWarmUpTicks = warmUp;
    std::this_thread::sleep_for(realTime(warmUp) + 1s);  // and the start-up
    program.soakWarmKiB = StatusKiB(pid, "VmRSS");
    const double cpuWarm = CpuMs(pid);
    std::this_thread::sleep_for(realTime(ticks - warmUp));
    program.soakSurvived = client.Running();
    program.soakEndKiB = StatusKiB(pid, "VmRSS");
    program.soakCpuMs = CpuMs(pid) - cpuWarm;
    client.Signal(SIGTERM);
    client.Wait(5s);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = bench::ReadDriverOptions(argc, argv, 20);
    if (!options) return argc < 4 ? 2 : 1;
    const int runs = options->runs, seconds = options->seconds;
    const int soakTicks = options->soakTicks;
    const double decodingMs = options->decodingMs;
    Program programs[2];
    programs[0].name = "velk";
    programs[0].path = argv[1];
    programs[0].options = {"--same-order"};
    programs[1].name = "baseline";
    programs[1].path = argv[2];
    try {
        const HeadlessSway sway({OutputLayout{}});
        for (int run = 0; run < runs; ++run) {
            for (Program& program : programs) program.firstFrameMs.push_back(FirstFrame(sway, program));
        }
        for (Program& program : programs) Stretch(sway, program, seconds);
        if (soakTicks > 0) {
            for (Program& program : programs) Soak(sway, program, soakTicks);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    const Program& v = programs[0];
    const Program& b = programs[1];
    const auto shownAll = [](const Program& p) {
        return std::all_of(p.firstFrameMs.begin(), p.firstFrameMs.end(), [](double ms) { return ms >= 0; });
    };
    const bool ran = v.survived && b.survived;
    table::Header();
    table::FirstFrame(table::Text("Launch → first frame (median of %d)", runs),
                      Median(v.firstFrameMs), Median(b.firstFrameMs), shownAll(v));
    table::SteadyTick(table::Text("CPU per tick, steady (last %d ticks)", v.steadyTicks),
                      v.steadyCpuMs / v.steadyTicks, b.steadyCpuMs / b.steadyTicks, ran);
    table::Minute(table::Text("CPU over the first %d s from launch, one picture a second", seconds),
                  v.minuteCpuMs, b.minuteCpuMs, decodingMs, ran);
    table::MinuteKept("The same against the decoding with every picture kept", v.minuteCpuMs,
                      b.minuteCpuMs, options->decodingKeptMs);
    table::Resident(table::Text("Resident memory, every picture shown (tick %d)", seconds - v.steadyTicks),
                    v.shownKiB, b.shownKiB, ran);
    table::Growth(table::Text("Resident growth over the last %d ticks", v.steadyTicks), v.growthKiB,
                  b.growthKiB, ran);
    if (soakTicks > 0) {
        const int measured = soakTicks - v.soakWarmUpTicks;
        const auto growth = [](const Program& p) { return p.soakEndKiB - p.soakWarmKiB; };
        table::Growth(table::Text("Resident growth, tick %d → %d (clock sped up %d ×)",
                                  v.soakWarmUpTicks, soakTicks, kSpeedUp),
                      growth(v), growth(b), v.soakSurvived);
        table::Unjudged(table::Text("CPU per tick over those %d ticks", measured),
                        v.soakCpuMs / measured, b.soakCpuMs / measured);
    }
    table::Unjudged("sway's CPU per tick, steady (the compositor's share)",
                    v.swaySteadyCpuMs / v.steadyTicks, b.swaySteadyCpuMs / b.steadyTicks);
    std::printf("| Decoding the ten pictures alone (median of 5 processes) | %.2f ms | — | — | — | — |\n",
                decodingMs);
    std::printf("| The same, every picture kept in memory of its own | %.2f ms | — | — | — | — |\n",
                options->decodingKeptMs);
    if (!ran) {
        std::printf("\n%s ended before the %d s of slideshow were over.\n",
                    v.survived ? "The baseline" : "velk", seconds);
    }
    if (soakTicks > 0 && (!v.soakSurvived || !b.soakSurvived)) {
        std::printf("\n%s ended before its %d ticks were over.\n",
                    v.soakSurvived ? "The baseline" : "velk", soakTicks);
    }
    return 0;
}
