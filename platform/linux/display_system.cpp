/*
 * Settles the display system by the first rule that applies, keeping no state.
 */
#include "platform/linux/display_system.h"

namespace velk::linux_common {

DisplaySystem ChooseDisplaySystem(const CommandOptions& options,
                                  std::optional<std::string_view> waylandDisplay) {
    if (options.target != Target::Standalone) return DisplaySystem::X11;
    if (options.displaySystem) return *options.displaySystem;
    // The empty test is separate because a variable set to nothing still fills the optional.
    return waylandDisplay && !waylandDisplay->empty() ? DisplaySystem::Wayland
                                                      : DisplaySystem::X11;
}

}  // namespace velk::linux_common
