// The command lines the program refuses (bad_option_cases.h), run once for
// each display system: with WAYLAND_DISPLAY naming a running sway, and with
// no display system at all. The answer comes before either is reached: the
// same one line, exit code 2, and nothing shown. And Wayland with no
// compositor to reach.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bad_option_cases.h"
#include "support/saver_test.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;
using linux_test::BadCase;
using linux_test::kBadOptionCases;

class BadOptions : public SaverTest {
protected:
    // What the program wrote on standard error for `c` with `environment`
    // besides the case's own; fails the test unless it ended with exit 2.
    static std::string Refusal(const BadCase& c, std::map<std::string, std::string> environment) {
        environment.insert(c.environment.begin(), c.environment.end());
        std::vector<std::string> argv = c.options;
        argv.insert(argv.begin(), VELK_PROGRAM);
        linux_test::ChildProcess velk(argv, environment);
        const auto status = velk.Wait(5s);
        EXPECT_TRUE(status) << "still running";
        if (status) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2)
                << linux_test::DescribeStatus(*status);
        }
        return velk.ErrorOutput();
    }
};

TEST_F(BadOptions, TheSameLineAndExitCode2WithAndWithoutACompositor) {
    StartSway({{1280, 1024, 0, 0, 1}});
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}};
    // libwayland writes every request and event on standard error under
    // WAYLAND_DEBUG: the one line alone shows that the program never spoke
    // to the compositor, so it showed nothing.
    std::map<std::string, std::string> onSway = sway_->Environment();
    onSway["WAYLAND_DEBUG"] = "client";
    for (const BadCase& c : kBadOptionCases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const std::string onWayland = Refusal(c, onSway);
        const std::string alone = Refusal(c, noDisplay);
        EXPECT_TRUE(onWayland.starts_with("velk: ")) << onWayland;
        EXPECT_EQ(onWayland.find('\n'), onWayland.size() - 1) << "not one line: " << onWayland;
        EXPECT_NE(onWayland.find(c.mentioned), std::string::npos) << onWayland;
        EXPECT_EQ(onWayland, alone);
    }
    // Nor did anything it might have left behind.
    const auto shot = sway_->Screenshot(0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->Only(kEmptyOutput))
        << "left on the output: " << shot->FirstOther(kEmptyOutput);
}

struct Unreachable {
    const char* name;
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    const char* socket;  // the socket it looks for
    // Whether XDG_RUNTIME_DIR, where the socket is looked for, is set.
    bool runtimeDir = true;
    friend void PrintTo(const Unreachable& c, std::ostream* out) { *out << c.name; }
};

class NoCompositor : public ::testing::TestWithParam<Unreachable> {};

// Wayland asked for, or chosen by WAYLAND_DISPLAY, with no compositor to
// answer: one line that names the socket it tried, exit code 1, at once.
// Chosen, it tries X11 too, which DISPLAY unset does not offer.
TEST_P(NoCompositor, OneLineNamingTheSocketTriedAndExitCode1) {
    std::string runtime;
    if (GetParam().runtimeDir) {
        runtime = std::filesystem::temp_directory_path() / "velk-no-compositor";
        std::filesystem::create_directories(runtime);
    }
    std::map<std::string, std::string> environment = {{"DISPLAY", ""},
                                                      {"XDG_RUNTIME_DIR", runtime}};
    for (const auto& [name, value] : GetParam().environment) environment[name] = value;
    std::vector<std::string> argv = GetParam().options;
    argv.insert(argv.begin(), VELK_PROGRAM);
    linux_test::ChildProcess velk(argv, environment);
    const auto status = velk.Wait(5s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << linux_test::DescribeStatus(*status);
    const std::string message = velk.ErrorOutput();
    EXPECT_TRUE(message.starts_with("velk: ")) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line: " << message;
    const std::string tried =
        runtime.empty() ? GetParam().socket : runtime + "/" + GetParam().socket;
    EXPECT_NE(message.find(tried), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Wayland, NoCompositor,
                         ::testing::Values(Unreachable{"ForcedWithoutWaylandDisplay",
                                                       {"--wayland"},
                                                       {{"WAYLAND_DISPLAY", ""}},
                                                       "wayland-0"},
                                           Unreachable{"ForcedAtNoSocket",
                                                       {"--wayland"},
                                                       {{"WAYLAND_DISPLAY", "velk-nothing-here"}},
                                                       "velk-nothing-here"},
                                           Unreachable{"ChosenAtNoSocket",
                                                       {},
                                                       {{"WAYLAND_DISPLAY", "velk-nothing-here"}},
                                                       "velk-nothing-here"},
                                           // libwayland writes a line of its own when it has no
                                           // XDG_RUNTIME_DIR to look in: still one line only.
                                           Unreachable{"ForcedWithoutRuntimeDir",
                                                       {"--wayland"},
                                                       {{"WAYLAND_DISPLAY", "velk-nothing-here"}},
                                                       "velk-nothing-here",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk::wayland_test
