// A command line that does not run the saver: a bad one gives one line on
// standard error naming the option and the form it takes, and exit code 2;
// --help and --version print on standard output and exit 0; a display
// system that cannot be reached gives one line naming what was tried, and
// exit code 1, as does an X client library that cannot be loaded; a
// decoder that cannot be loaded fails the first picture. No window is left
// open by any of them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bad_option_cases.h"
#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;

TEST(BadOptions, OneLineOnStandardErrorAndExitCode2) {
    Screen screen;
    const int windowsBefore = screen.TopLevelWindows();
    for (const BadCase& c : kBadOptionCases) {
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

struct EndCase {
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    int exitCode;
    std::string output;     // all of standard output; "" for none
    std::string mentioned;  // what the one line on standard error names; "" for no line
};

// A folder for LD_LIBRARY_PATH holding an empty file in place of one
// library, which the dynamic loader finds first and cannot load.
class DamagedLibrary {
public:
    explicit DamagedLibrary(const std::string& name) {
        char folder[] = "/tmp/velk-damaged-XXXXXX";
        folder_ = mkdtemp(folder);
        path_ = folder_ + "/" + name;
        std::ofstream{path_};
    }
    ~DamagedLibrary() { std::filesystem::remove_all(folder_); }
    const std::string& Folder() const { return folder_; }
    const std::string& Path() const { return path_; }

private:
    std::string folder_, path_;
};

TEST(BadOptions, HelpVersionAndAnUnreachableDisplaySystemEndAtOnce) {
    const std::string usageStart = "Usage: velk [OPTION]...\n";
    const DamagedLibrary xlib("libX11.so.6"), xinerama("libXinerama.so.1"),
        jpeg("libjpeg.so.62");
    const EndCase cases[] = {
        {{"--help"}, {}, 0, usageStart, ""},
        {{"-help", "--root"}, {}, 0, usageStart, ""},
        {{"--version"}, {}, 0, "velk " VELK_VERSION "\n", ""},
        {{"--version", "--wayland"}, {}, 0, "velk " VELK_VERSION "\n", ""},
        // No X display to open: the one it tried, or that none was named.
        {{}, {{"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", ""}}, 1, "", "X display \":9999\""},
        {{"--x11"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, 1, "", "DISPLAY is not set"},
        // No compositor: asked for, Wayland alone is tried; chosen only by
        // WAYLAND_DISPLAY, the run goes on to X11 and the line names both.
        {{"--wayland"}, {{"WAYLAND_DISPLAY", "velk-none"}}, 1, "",
         "no Wayland compositor answers at "},
        {{}, {{"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", "velk-none"}}, 1, "",
         "velk-none (XDG_RUNTIME_DIR is unset); cannot open the X display \":9999\""},
        // The X client libraries are loaded only for X11, and a damaged one
        // is named; Wayland runs without them.
        {{"--x11"}, {{"LD_LIBRARY_PATH", xlib.Folder()}}, 1, "", "cannot load " + xlib.Path()},
        {{"--x11"}, {{"LD_LIBRARY_PATH", xinerama.Folder()}}, 1, "",
         "cannot load " + xinerama.Path()},
        {{"--wayland"}, {{"LD_LIBRARY_PATH", xlib.Folder()}, {"WAYLAND_DISPLAY", "velk-none"}}, 1,
         "", "no Wayland compositor answers at "},
        // libjpeg is loaded for the first picture: the picture's run-time
        // error 380 (whose low byte is the exit status) names it.
        {{"--x11"}, {{"LD_LIBRARY_PATH", jpeg.Folder()}}, 380 & 0xff, "",
         "Invalid property value: picture LOGO: cannot load " + jpeg.Path()},
    };
    Screen screen;
    const int windowsBefore = screen.TopLevelWindows();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options) + " " + testing::PrintToString(c.environment));
        std::vector<std::string> argv = c.options;
        argv.insert(argv.begin(), VELK_PROGRAM);
        ChildProcess velk(argv, c.environment);
        const auto status = velk.Wait(5s);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.exitCode)
            << DescribeStatus(*status);
        const std::string output = velk.Output();
        if (c.output == usageStart) {
            EXPECT_TRUE(output.starts_with(usageStart)) << output;
            for (const char* option : {"--root", "--window-id", "--duration", "--background",
                                       "--same-order", "--random", "--x11", "--wayland",
                                       "--help", "--version"}) {
                EXPECT_NE(output.find(std::string("\n  ") + option + " "), std::string::npos)
                    << option;
            }
        } else {
            EXPECT_EQ(output, c.output);
        }
        const std::string message = velk.ErrorOutput();
        if (c.mentioned.empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_TRUE(message.starts_with("velk: ")) << message;
            EXPECT_EQ(message.find('\n'), message.size() - 1) << "not one line: " << message;
            EXPECT_NE(message.find(c.mentioned), std::string::npos) << message;
        }
        EXPECT_EQ(screen.TopLevelWindows(), windowsBefore);
    }
}

}  // namespace
}  // namespace velk::linux_test
