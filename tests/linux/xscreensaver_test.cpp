// The package's program under the real XScreenSaver daemon: activated with
// xscreensaver-command, it draws the cover in the daemon's window (the
// background, the logo, the photographs in their order, the blink), and
// once deactivated it is gone within a bound. The daemon runs as an
// unprivileged user, as it insists on; run as root, the test makes that
// user when it is missing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The account the daemon runs under when the test itself is root. SetUp creates it when it is
// missing and nothing here removes it, so a later run finds it again.
constexpr const char* kTestUser = "velk-xss-test";

// Processes that run as `uid`.
std::vector<pid_t> ProcessesOfUser(uid_t uid) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only the all-digit entries of /proc are processes. Passing over names such as "self" or
        // "meminfo" also keeps std::stoi below from throwing.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat info;
        // A process may end between the listing and this call; stat then fails and the process is
        // not counted.
        if (stat(entry.path().c_str(), &info) == 0 && info.st_uid == uid) {
            pids.push_back(std::stoi(name));
        }
    }
    return pids;
}

// Unpacks the package into a private folder and writes a daemon configuration that names only the
// program in it. A test calls StartDaemon itself, once the screen is prepared. TearDown also runs
// after a failed or skipped test, so it copes with a daemon that was never started.
class UnderXScreenSaver : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/velk-xss-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // mkdtemp makes the folder with mode 0700. The test user has to pass through it to reach
        // the program and its home.
        chmod(folder.c_str(), 0755);
        // The package's files, installed into the private folder.
        ASSERT_EQ(RunCommand({"dpkg-deb", "-x", VELK_DEB, folder}), 0);
        // The same path goes into the daemon's configuration and into ProcessesOf, so what is
        // started and what is counted are the same copy.
        program = folder + "/usr/libexec/xscreensaver/velk";
        ASSERT_TRUE(fs::exists(program));
        ASSERT_TRUE(fs::exists(folder + "/usr/share/xscreensaver/config/velk.xml"));

        home = folder + "/home";
        fs::create_directory(home);
        if (getuid() == 0) {
            if (getpwnam(kTestUser) == nullptr) {
                ASSERT_EQ(RunCommand({"useradd", "--system", "--no-create-home", "--shell",
                                      "/usr/sbin/nologin", kTestUser}),
                          0);
            }
            // Looked up again, because the account may have been made just above.
            const passwd* user = getpwnam(kTestUser);
            ASSERT_NE(user, nullptr);
            uid = user->pw_uid;
            ASSERT_EQ(chown(home.c_str(), user->pw_uid, user->pw_gid), 0);
            // The display lets the test user in.
            ASSERT_EQ(RunCommand({"xhost", std::string("+SI:localuser:") + kTestUser}), 0);
            // AsUser puts these words before a command. --regid takes a group name here, so a
            // group named like the user has to exist. The closing "--" ends setpriv's own options,
            // and a later "-exit" reaches the command instead.
            asUser = {"setpriv", std::string("--reuid=") + kTestUser,
                      std::string("--regid=") + kTestUser, "--init-groups", "--"};
        } else {
            uid = getuid();
        }
        // Mode "one" with entry 0 selected runs the first program of the list, which is the only
        // one. The half-hour timeout keeps the daemon from activating by itself during a test. The
        // entry ends with a written-out \n and a continued empty line, which closes the list. The
        // stream is a temporary, so the file is complete when this statement ends.
        std::ofstream(home + "/.xscreensaver")
            << "mode:\t\tone\nselected:\t0\ntimeout:\t0:30:00\nlock:\t\tFalse\n"
               "splash:\t\tFalse\nfade:\t\tFalse\nunfade:\t\tFalse\n"
               "programs:\t\\\n\t\t"
            << program << " --root --background " << kBackgroundOption
            << " --same-order --duration 2 \\n\\\n\n";
        if (getuid() == 0) {
            const passwd* user = getpwnam(kTestUser);
            chown((home + "/.xscreensaver").c_str(), user->pw_uid, user->pw_gid);
        }
    }

    void TearDown() override {
        if (daemon && daemon->Running()) {
            Command({"xscreensaver-command", "-exit"});
            daemon->Wait(10s);
        }
        daemon.reset();
        // Nothing of the test user's is left running.
        if (getuid() == 0) {
            // The account is the test's own, so any process it still owns counts as left over.
            // Without root the uid is that of whoever runs the test, and only the program's path
            // is checked.
            EXPECT_TRUE(WaitUntil([&] { return ProcessesOfUser(uid).empty(); }, 10s))
                << "left running: " << testing::PrintToString(ProcessesOfUser(uid));
        }
        EXPECT_TRUE(ProcessesOf(program).empty());
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::vector<std::string> AsUser(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), asUser.begin(), asUser.end());
        return argv;
    }
    std::map<std::string, std::string> Environment() const {
        // HOME leads the daemon to the .xscreensaver file that SetUp wrote.
        return {{"HOME", home}, {"USER", kTestUser}, {"LOGNAME", kTestUser},
                {"XAUTHORITY", ""}, {"XSCREENSAVER_WINDOW", ""}};
    }
    int Command(const std::vector<std::string>& argv) {
        return RunCommand(AsUser(argv), 20s, Environment());
    }

    void StartDaemon() {
        daemon = std::make_unique<ChildProcess>(
            AsUser({"xscreensaver", "-no-splash", "-verbose"}), Environment());
        // The -time query fails until a daemon answers it, so its first success means that the
        // daemon can take -activate.
        ASSERT_TRUE(WaitUntil([&] { return Command({"xscreensaver-command", "-time"}) == 0; },
                              20s))
            << daemon->ErrorOutput();
    }

    std::string DaemonLog() const { return daemon ? daemon->ErrorOutput() : ""; }

    Screen screen;
    std::string folder, home, program;
    uid_t uid = 0;
    std::vector<std::string> asUser;
    std::unique_ptr<ChildProcess> daemon;
};

TEST_F(UnderXScreenSaver, ActivatedItDrawsTheCoverAndDeactivatedItIsGone) {
    // The coordinates below assume one window over the whole screen.
    if (!MonitorLayout().empty()) GTEST_SKIP() << "the one-monitor case";
    screen.PaintRoot(kRootColor);
    StartDaemon();
    ASSERT_EQ(Command({"xscreensaver-command", "-activate"}), 0);

    // The daemon's window covers the screen; the program draws in it from
    // its top-left corner.
    const int w = screen.Width(), h = screen.Height();
    // Two opposite corners show that the background reaches across the screen, and the logo fixes
    // the drawing's origin. All three are read from one capture, so they held at the same moment.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            return capture.AllOf(kBackground, 0, 0, 20, 20) &&
                   capture.AllOf(kBackground, w - 20, h - 20, 20, 20) &&
                   capture.Shows(Picture("LOGO"), kLogoLeft, kLogoTop);
        },
        20s))
        << DaemonLog();
    EXPECT_EQ(ProcessesOf(program).size(), 1u) << "one program for the one monitor";

    // Photographs 1, 2, 3 in their fixed order, one every two seconds.
    for (int expected : {1, 2, 3}) {
        SCOPED_TRACE(expected);
        // Declared outside the lambda so that a failure message can list what the last poll saw.
        std::vector<int> shown;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shown = PhotographsShown(screen.GrabAll(), 0, 0);
                // The whole list must match: no photograph, a second one or another number only
                // means polling again until the time is up.
                return shown == std::vector<int>{expected};
            },
            6s))
            << "shown: " << testing::PrintToString(shown) << "\n" << DaemonLog();
        if (expected == 1) {
            EXPECT_TRUE(screen.SaveScreenshot(SCREENSHOTS "/xscreensaver-photograph.png"));
        }
    }

    // The blink: the logo goes 8 seconds after the start and comes back 8
    // seconds later.
    auto logoShows = [&] {
        // Only the logo's rectangle is grabbed, and positions in the capture are still given in
        // screen coordinates.
        return screen.Grab(kLogoLeft, kLogoTop, 312, 24).Shows(Picture("LOGO"), kLogoLeft,
                                                               kLogoTop);
    };
    EXPECT_TRUE(WaitUntil([&] { return !logoShows(); }, 10s));
    // The place must hold plain background, not merely something that no longer matches the logo.
    EXPECT_TRUE(screen.Grab(kLogoLeft, kLogoTop, 312, 24)
                    .AllOf(kBackground, kLogoLeft, kLogoTop, 312, 24));
    EXPECT_TRUE(screen.SaveScreenshot(SCREENSHOTS "/xscreensaver-logo-off.png"));
    EXPECT_TRUE(WaitUntil(logoShows, 10s));

    // Taken before the deactivation, for the failure message below.
    const std::vector<pid_t> running = ProcessesOf(program);
    ASSERT_EQ(Command({"xscreensaver-command", "-deactivate"}), 0);
    EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(program).empty(); }, 5s))
        << "still running after deactivation: " << testing::PrintToString(running);
    // XScreenSaver reports a module that failed or crashed in its log.
    EXPECT_EQ(DaemonLog().find("velk: "), std::string::npos) << DaemonLog();
}

TEST_F(UnderXScreenSaver, OneProgramPerMonitorEachDrawingItsOwnWindow) {
    if (MonitorLayout().empty()) GTEST_SKIP() << "needs several monitors (tools/with-x.sh --monitors)";
    const std::vector<Area> monitors = screen.Monitors();
    ASSERT_GT(monitors.size(), 1u);
    StartDaemon();
    ASSERT_EQ(Command({"xscreensaver-command", "-activate"}), 0);
    // Each monitor shows the cover from its own top-left corner.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            for (const Area& m : monitors) {
                // The logo marks the monitor's top-left corner and the square its bottom-left one.
                // For a monitor at 1280, 0 with a height of 720, the square starts at 1280, 700.
                if (!capture.Shows(Picture("LOGO"), m.x + kLogoLeft, m.y + kLogoTop) ||
                    !capture.AllOf(kBackground, m.x, m.y + m.height - 20, 20, 20)) {
                    return false;
                }
            }
            return true;
        },
        20s))
        << DaemonLog();
    EXPECT_EQ(ProcessesOf(program).size(), monitors.size());
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            for (const Area& m : monitors) {
                // Any single photograph will do, since the monitors have separate programs that
                // need not change pictures at the same moment.
                if (PhotographsShown(capture, m.x, m.y).size() != 1) return false;
            }
            return true;
        },
        6s));
    EXPECT_TRUE(screen.SaveScreenshot(SCREENSHOTS "/xscreensaver-monitors.png"));
    ASSERT_EQ(Command({"xscreensaver-command", "-deactivate"}), 0);
    EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(program).empty(); }, 5s));
}

}  // namespace
}  // namespace velk::linux_test
