// The Linux program `velk`: an XScreenSaver module built from the same
// program as Velk.scr. The options choose the window and the settings; the
// program then runs as it does on Windows, on the X11 backend.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services.h"
#include "platform/x11/command_line_settings.h"
#include "platform/x11/command_options.h"
#include "platform/x11/platform_services.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x11_process.h"
#include "platform/x11/x11_window_manager.h"
#include "startup/sub_main.h"

namespace {

// The exit code of a command line that cannot run, as command-line tools
// use it; nothing has touched the display by then.
constexpr int kUsageExitCode = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace velk::x11;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const char* screensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
    const auto parsed = ParseCommandOptions(
        arguments, screensaverWindow ? std::optional<std::string_view>(screensaverWindow)
                                     : std::nullopt);
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::fprintf(stderr, "velk: %s\n", error->message.c_str());
        return kUsageExitCode;
    }
    const CommandOptions& options = std::get<CommandOptions>(parsed);

    std::string error;
    const std::unique_ptr<X11Display> display = X11Display::Open(error);
    if (!display) {
        std::fprintf(stderr, "velk: %s\n", error.c_str());
        return 1;
    }
    X11EventLoop events(*display);
    X11Process process(StartupCommandLine(options, display->Root()));
    X11WindowManager windows(*display, events, process);
    CommandLineSettings settings(options);
    velk::forms::NoPolicies policies;
    ClockRandom random;
    StandardErrorMessages messages;
    // No colour chooser: the settings dialog does not run on X11.
    velk::forms::ColorChooser noChooser;
    const velk::forms::Services services{process, events,   settings, policies, random,
                                         messages, windows, noChooser};
    velk::Program program(services);
    return program.Run();
}
