/*
 * Builds "/s" for the standalone target, and otherwise "/p " plus the option's window number or,
 * without one, the root's.
 */
#include "platform/x11/x11_process.h"

namespace velk::x11 {

std::string StartupCommandLine(const linux_common::CommandOptions& options,
                               unsigned long rootWindow) {
    if (options.target == linux_common::Target::Standalone) return "/s";
    const unsigned long window = options.window ? *options.window : rootWindow;
    return "/p " + std::to_string(window);
}

}  // namespace velk::x11
