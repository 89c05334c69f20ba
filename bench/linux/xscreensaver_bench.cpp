// Measures the Linux program against the baseline module as XScreenSaver
// runs them: the real daemon on the X server of $DISPLAY (one screen of
// several monitors, so one module process per monitor), activated and
// deactivated with xscreensaver-command, and prints a Markdown table
// against the targets that hold for every backend: the time from activation
// until every monitor shows the background, the CPU of all the modules per
// tick in the steady state and over the first stretch at one picture a
// second (against the baseline's plus each module's decoding of the
// pictures, measured alone with DECODER), and the largest module's
// resident memory once every picture has been shown, and its growth.
//
//   xscreensaver_bench VELK BASELINE DECODER [--runs N] [--seconds S]
//
// The daemon refuses to run as root; run as root, the benchmark runs it as
// an unprivileged user of its own, made when missing.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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
using velk::bench::Met;
using velk::bench::StatusKiB;
using velk::linux_test::Area;
using velk::linux_test::ChildProcess;
using velk::linux_test::ProcessesOf;
using velk::linux_test::Rgb;
using velk::linux_test::RunCommand;
using velk::linux_test::WaitUntil;
using velk::linux_test::WaitUntilFast;
using XScreen = velk::linux_test::Screen;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
namespace bench = velk::bench;

const Rgb kBackground{0x20, 0x40, 0x60};
constexpr const char* kUser = "velk-bench";

struct Program {
    std::string name, path;  // path: the copy the daemon runs
    std::vector<double> firstFrameMs;
    size_t modules = 0;
    double minuteCpuMs = 0;  // all the modules, from the activation on
    double steadyCpuMs = 0;  // all the modules, over the steady ticks
    int steadyTicks = 0;
    long shownKiB = 0;       // the largest module's, every picture shown
    long growthKiB = 0;      // the largest growth over the steady ticks
    bool measured = false;
};

// The daemon of one user with one module in its list, for as long as it
// lives.
class Daemon {
public:
    Daemon(const std::string& home, const std::vector<std::string>& asUser,
           const std::string& module)
        : home_(home), asUser_(asUser) {
        {
            std::ofstream config(home + "/.xscreensaver");
            config << "mode:\t\tone\nselected:\t0\ntimeout:\t0:30:00\nlock:\t\tFalse\n"
                      "splash:\t\tFalse\nfade:\t\tFalse\nunfade:\t\tFalse\n"
                      "programs:\t\\\n\t\t"
                   << module
                   << " --root --background #204060 --same-order --duration 1 \\n\\\n\n";
        }
        if (const passwd* user = getuid() == 0 ? getpwnam(kUser) : nullptr) {
            chown((home + "/.xscreensaver").c_str(), user->pw_uid, user->pw_gid);
        }
        process_ = std::make_unique<ChildProcess>(AsUser({"xscreensaver", "-no-splash"}),
                                                  Environment());
        ready_ = WaitUntil([&] { return Command({"xscreensaver-command", "-time"}) == 0; }, 20s);
    }
    ~Daemon() {
        Command({"xscreensaver-command", "-exit"});
        process_->Wait(10s);
    }
    bool Ready() const { return ready_; }
    int Command(const std::vector<std::string>& argv) const {
        return RunCommand(AsUser(argv), 20s, Environment());
    }

private:
    std::vector<std::string> AsUser(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), asUser_.begin(), asUser_.end());
        return argv;
    }
    std::map<std::string, std::string> Environment() const {
        return {{"HOME", home_}, {"USER", kUser}, {"LOGNAME", kUser}, {"XAUTHORITY", ""},
                {"XSCREENSAVER_WINDOW", ""}};
    }

    std::string home_;
    std::vector<std::string> asUser_;
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
};

// Whether every monitor shows the background near each of its corners.
bool EveryMonitorCovered(const XScreen& screen, const std::vector<Area>& monitors) {
    for (const Area& m : monitors) {
        const int right = m.x + m.width - 3, bottom = m.y + m.height - 3;
        if (screen.PixelAt(m.x + 2, m.y + 2) != kBackground ||
            screen.PixelAt(right, m.y + 2) != kBackground ||
            screen.PixelAt(m.x + 2, bottom) != kBackground ||
            screen.PixelAt(right, bottom) != kBackground) {
            return false;
        }
    }
    return true;
}

// Activates the daemon and returns the milliseconds until every monitor
// is covered, or -1.
double Activate(const Daemon& daemon, const XScreen& screen, const std::vector<Area>& monitors) {
    const auto begun = Clock::now();
    if (daemon.Command({"xscreensaver-command", "-activate"}) != 0) return -1;
    if (!WaitUntilFast([&] { return EveryMonitorCovered(screen, monitors); }, 10s)) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

void Deactivate(const Daemon& daemon, const Program& program) {
    daemon.Command({"xscreensaver-command", "-deactivate"});
    WaitUntil([&] { return ProcessesOf(program.path).empty(); }, 10s);
    std::this_thread::sleep_for(500ms);  // the daemon settles before the next activation
}

void Measure(Program& program, const XScreen& screen, const std::vector<Area>& monitors,
             const std::string& home, const std::vector<std::string>& asUser, int runs,
             int seconds) {
    const Daemon daemon(home, asUser, program.path);
    if (!daemon.Ready()) return;
    for (int run = 0; run < runs; ++run) {
        program.firstFrameMs.push_back(Activate(daemon, screen, monitors));
        Deactivate(daemon, program);
    }
    const auto begun = Clock::now();
    if (Activate(daemon, screen, monitors) < 0) return;
    const std::vector<pid_t> pids = ProcessesOf(program.path);
    program.modules = pids.size();
    // The steady state from the middle of the stretch, at least 14 s in,
    // when the fixed order has shown every photograph.
    const int settle = std::min(seconds, std::max(seconds / 2, 14));
    std::this_thread::sleep_until(begun + std::chrono::seconds(settle));
    std::map<pid_t, long> middle;
    double cpuMiddle = 0;
    for (pid_t pid : pids) {
        middle[pid] = StatusKiB(pid, "VmRSS");
        program.shownKiB = std::max(program.shownKiB, middle[pid]);
        cpuMiddle += CpuMs(pid);
    }
    std::this_thread::sleep_until(begun + std::chrono::seconds(seconds));
    double cpuEnd = 0;
    for (pid_t pid : pids) {
        cpuEnd += CpuMs(pid);  // each module's whole life so far
        program.growthKiB = std::max(program.growthKiB, StatusKiB(pid, "VmRSS") - middle[pid]);
    }
    program.minuteCpuMs = cpuEnd;
    program.steadyCpuMs = cpuEnd - cpuMiddle;
    program.steadyTicks = seconds - settle;
    program.measured = !pids.empty();
    Deactivate(daemon, program);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = bench::ReadDriverOptions(argc, argv, 10);
    if (!options) return argc < 4 ? 2 : 1;
    const int runs = options->runs, seconds = options->seconds;
    const double decodingMs = options->decodingMs;

    // A private folder the daemon's user can read: its home and a copy of
    // each program.
    char pattern[] = "/tmp/velk-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string folder = pattern;
    chmod(folder.c_str(), 0755);
    const std::string home = folder + "/home";
    fs::create_directory(home);
    std::vector<std::string> asUser;
    if (getuid() == 0) {
        if (getpwnam(kUser) == nullptr &&
            RunCommand({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        kUser}) != 0) {
            std::fprintf(stderr, "could not make the user %s\n", kUser);
            return 1;
        }
        const passwd* user = getpwnam(kUser);
        chown(home.c_str(), user->pw_uid, user->pw_gid);
        RunCommand({"xhost", std::string("+SI:localuser:") + kUser});
        asUser = {"setpriv", std::string("--reuid=") + kUser, std::string("--regid=") + kUser,
                  "--init-groups", "--"};
    }
    Program programs[2];
    programs[0].name = "velk";
    programs[1].name = "baseline";
    for (int i = 0; i < 2; ++i) {
        programs[i].path = folder + "/" + programs[i].name;
        fs::copy_file(argv[1 + i], programs[i].path);
        chmod(programs[i].path.c_str(), 0755);
    }

    const XScreen screen;
    const std::vector<Area> monitors = screen.Monitors();
    for (Program& program : programs) {
        Measure(program, screen, monitors, home, asUser, runs, seconds);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    const Program& v = programs[0];
    const Program& b = programs[1];
    if (!v.measured || !b.measured) {
        std::fprintf(stderr, "the daemon did not run %s\n", v.measured ? "the baseline" : "velk");
        return 1;
    }
    const double vf = Median(v.firstFrameMs);
    const auto perModule = [](const Program& p) {
        return p.steadyCpuMs / p.steadyTicks / static_cast<double>(p.modules);
    };
    table::Header();
    std::printf("| Modules running (one per monitor) | %zu | %zu | — | %zu | %s |\n", v.modules,
                b.modules, monitors.size(), Met(v.modules == monitors.size()));
    table::FirstFrame(table::Text("Activation → every monitor covered (median of %d)", runs), vf,
                      Median(b.firstFrameMs), vf > 0);
    table::SteadyTick(table::Text("CPU per tick and module, steady (last %d ticks)", v.steadyTicks),
                      perModule(v), perModule(b));
    // Each module decodes the pictures once.
    table::Minute(table::Text("CPU of all modules over the first %d s from activation", seconds),
                  v.minuteCpuMs, b.minuteCpuMs, decodingMs * static_cast<double>(v.modules));
    table::MinuteKept("The same against the decoding with every picture kept", v.minuteCpuMs,
                      b.minuteCpuMs, options->decodingKeptMs * static_cast<double>(v.modules));
    table::Resident("Resident memory, largest module, every picture shown", v.shownKiB, b.shownKiB);
    table::Growth(table::Text("Resident growth over the last %d ticks, largest", v.steadyTicks),
                  v.growthKiB, b.growthKiB);
    return 0;
}
