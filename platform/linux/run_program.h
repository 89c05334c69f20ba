// The portable program as both Linux backends run it: the services that
// are the same on X11 and Wayland (the options as the settings, no
// policies, the clock's random numbers, messages on standard error, no
// colour chooser, since the settings dialog does not run on Linux) joined
// with the backend's own process, event loop and window manager.
#pragma once

#include "platform/event_loop.h"
#include "platform/linux/command_options.h"
#include "platform/process.h"
#include "platform/window_manager.h"

namespace velk::linux_common {

// Runs the program to its end and returns its exit code.
int RunProgram(const CommandOptions& options, forms::Process& process, forms::EventLoop& events,
               forms::WindowManager& windows);

}  // namespace velk::linux_common
