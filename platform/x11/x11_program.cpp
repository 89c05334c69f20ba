// The X11 backend as the Linux program runs it: the options choose the
// window and the settings; the program then runs as it does on Windows.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/linux/backends.h"
#include "platform/linux/command_line_settings.h"
#include "platform/linux/platform_services.h"
#include "platform/services.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/linux/linux_process.h"
#include "platform/x11/x11_process.h"
#include "platform/x11/x11_window_manager.h"
#include "startup/sub_main.h"

namespace velk::linux_common {

int RunOnX11(const CommandOptions& options, std::string_view alsoTried) {
    using namespace velk::x11;
    std::string error;
    const std::unique_ptr<X11Display> display = X11Display::Open(error);
    if (!display) {
        if (!alsoTried.empty()) error = std::string(alsoTried) + "; " + error;
        std::fprintf(stderr, "velk: %s\n", error.c_str());
        return 1;
    }
    X11EventLoop events(*display);
    linux_common::LinuxProcess process(StartupCommandLine(options, display->Root()));
    X11WindowManager windows(*display, events, process);
    CommandLineSettings settings(options);
    ClockRandom random;
    StandardErrorMessages messages;
    forms::NoPolicies policies;
    // No colour chooser: the settings dialog does not run on X11.
    forms::ColorChooser noChooser;
    const forms::Services services{process, events,  settings, policies, random,
                                   messages, windows, noChooser};
    Program program(services);
    return program.Run();
}

}  // namespace velk::linux_common
