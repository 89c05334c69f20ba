// The Linux program `velk`: the options choose what to do and the display
// system; the saver then runs on that system's backend.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/linux/backends.h"
#include "platform/linux/command_options.h"
#include "platform/linux/display_system.h"

namespace {

// The exit code of a command line that cannot run, as command-line tools
// use it; nothing has touched a display by then.
constexpr int kUsageExitCode = 2;

std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// Writes the text asked for to standard output; a failed write (a full disk,
// a closed pipe) is an error like any other.
int Print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("velk: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velk::linux_common;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = ParseCommandOptions(arguments, Environment("XSCREENSAVER_WINDOW"));
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::fprintf(stderr, "velk: %s\n", error->message.c_str());
        return kUsageExitCode;
    }
    const CommandOptions& options = std::get<CommandOptions>(parsed);
    switch (options.request) {
    case Request::Help: return Print(Usage());
    case Request::Version: return Print("velk " VELK_VERSION "\n");
    case Request::Run: break;
    }
    switch (ChooseDisplaySystem(options, Environment("WAYLAND_DISPLAY"))) {
    case DisplaySystem::Wayland: return RunOnWayland(options);
    case DisplaySystem::X11: break;
    }
    return RunOnX11(options);
}
