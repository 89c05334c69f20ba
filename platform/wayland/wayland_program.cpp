// The Wayland backend as the Linux program runs it: the standalone saver,
// covering every output of the compositor that WAYLAND_DISPLAY names.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/linux/backends.h"
#include "platform/linux/command_line_settings.h"
#include "platform/linux/linux_process.h"
#include "platform/linux/platform_services.h"
#include "platform/services.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/wayland_event_loop.h"
#include "startup/sub_main.h"

namespace velk::linux_common {
namespace {

// Wayland gives a program no say over the pointer beyond its own surfaces,
// and over those the seat's input hides it on every enter: the saver's
// request to hide it is met already.
class WaylandWindowManager : public forms::WindowManager {
public:
    void HidePointer(bool) override {}
};

// A session's idle manager, a terminal or the user ends the saver with one
// of these; each is a wanted end, so the exit code is 0. The compositor
// drops the surfaces with the connection.
void EndOnSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { _exit(0); };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// VELK_WAYLAND_SHELL=toplevel covers with fullscreen windows even where the
// compositor offers the layer shell.
wayland::CoverSurface::Shell ShellAsked() {
    const char* shell = std::getenv("VELK_WAYLAND_SHELL");
    return shell && std::string_view(shell) == "toplevel" ? wayland::CoverSurface::Shell::Toplevel
                                                           : wayland::CoverSurface::Shell::Layer;
}

}  // namespace

int RunOnWayland(const CommandOptions& options) {
    std::optional<wayland::Connection> connection;
    try {
        connection.emplace();
    } catch (const wayland::ConnectionError& error) {
        if (options.displaySystem != DisplaySystem::Wayland) return RunOnX11(options, error.what());
        std::fprintf(stderr, "velk: %s\n", error.what());
        return 1;
    }
    EndOnSignals();
    wayland::WaylandEventLoop events(*connection, ShellAsked());
    // A window option always runs on X11: here the program is the saver.
    LinuxProcess process("/s");
    WaylandWindowManager windows;
    CommandLineSettings settings(options);
    ClockRandom random;
    StandardErrorMessages messages;
    forms::NoPolicies policies;
    // No colour chooser: the settings dialog does not run on Linux.
    forms::ColorChooser noChooser;
    const forms::Services services{process, events,  settings, policies, random,
                                   messages, windows, noChooser};
    Program program(services);
    const int status = program.Run();
    if (connection->Ended()) {
        std::fputs("velk: the Wayland compositor went away\n", stderr);
        return 1;
    }
    return status;
}

}  // namespace velk::linux_common
