// A command line the program cannot run: one line on standard error naming
// the option and the form it takes, exit code 2, and no window opened.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>

#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;

struct BadCase {
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    std::string mentioned;  // what the message must name
};

TEST(BadOptions, OneLineOnStandardErrorAndExitCode2) {
    const BadCase cases[] = {
        {{"--duration", "2.5"}, {}, "--duration"},
        {{"--duration", "forever"}, {}, "--duration"},
        {{"-duration"}, {}, "--duration needs a value"},
        {{"--background", "blue"}, {}, "#RRGGBB"},
        {{"--background", "#12345"}, {}, "#RRGGBB"},
        {{"--window-id", "main"}, {}, "--window-id"},
        {{"--window-id"}, {}, "--window-id needs a value"},
        {{"--root"}, {{"XSCREENSAVER_WINDOW", "nowhere"}}, "XSCREENSAVER_WINDOW"},
        {{"--fullscreen"}, {}, "unknown option \"--fullscreen\""},
        {{"/s"}, {}, "\"/s\""},
    };
    Screen screen;
    const int windowsBefore = screen.TopLevelWindows();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> argv = c.options;
        argv.insert(argv.begin(), VELK_PROGRAM);
        ChildProcess velk(argv, c.environment);
        const auto status = velk.Wait(5s);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << DescribeStatus(*status);
        const std::string message = velk.ErrorOutput();
        EXPECT_TRUE(message.starts_with("velk: ")) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line: " << message;
        EXPECT_NE(message.find(c.mentioned), std::string::npos) << message;
        EXPECT_EQ(screen.TopLevelWindows(), windowsBefore);
    }
}

}  // namespace
}  // namespace velk::linux_test
