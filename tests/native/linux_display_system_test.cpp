// Which display system the Linux program runs on, from its options and
// WAYLAND_DISPLAY.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/display_system.h"

namespace velk::linux_common {
namespace {

struct ChoiceCase {
    std::vector<std::string_view> args;
    std::optional<std::string_view> waylandDisplay;
    DisplaySystem chosen;
};

TEST(LinuxDisplaySystem, WindowOptionsThenForcedThenWaylandDisplay) {
    constexpr auto kX11 = DisplaySystem::X11;
    constexpr auto kWayland = DisplaySystem::Wayland;
    const ChoiceCase cases[] = {
        // Standalone: the session's system.
        {{}, std::nullopt, kX11},
        {{}, "wayland-0", kWayland},
        {{}, "", kX11},
        {{"--duration", "3"}, "wayland-1", kWayland},
        // Forced, whatever the session.
        {{"--x11"}, "wayland-0", kX11},
        {{"--wayland"}, std::nullopt, kWayland},
        {{"--wayland"}, "", kWayland},
        {{"--x11", "--wayland"}, std::nullopt, kWayland},
        // XScreenSaver's window options: its window is an X window.
        {{"--root"}, "wayland-0", kX11},
        {{"--window-id", "0x200001"}, "wayland-0", kX11},
        {{"--wayland", "--root"}, "wayland-0", kX11},
        {{"--window-id", "7", "--wayland"}, std::nullopt, kX11},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + " WAYLAND_DISPLAY=" +
                     std::string(c.waylandDisplay.value_or("(unset)")));
        const auto parsed = ParseCommandOptions(c.args, std::nullopt);
        ASSERT_TRUE(std::holds_alternative<CommandOptions>(parsed));
        EXPECT_EQ(ChooseDisplaySystem(std::get<CommandOptions>(parsed), c.waylandDisplay),
                  c.chosen);
    }
}

}  // namespace
}  // namespace velk::linux_common
