// The Linux program's command line, as XScreenSaver and its settings program
// pass it: where to draw and the three settings. Pure: it reads only the
// arguments and the XSCREENSAVER_WINDOW value it is handed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/color.h"

namespace velk::x11 {

// Where the saver draws.
enum class Target {
    Standalone,  // no window option: cover every monitor, end on input
    Root,        // --root: XSCREENSAVER_WINDOW, or the root window
    Window,      // --window-id ID
};

struct CommandOptions {
    Target target = Target::Standalone;
    // The window to draw into; for Root without XSCREENSAVER_WINDOW, none:
    // the screen's root window.
    std::optional<uint32_t> window;
    // The settings given; one not given keeps the stored default.
    std::optional<int16_t> imageDuration;  // seconds
    std::optional<Color> bgColor;          // 0x00BBGGRR
    std::optional<bool> randomOrder;
};

// A command line that cannot be run: one line naming the option and the
// form it accepts, without the program's name.
struct OptionError {
    std::string message;
};

// Options take one dash or two ("-root", "--root"). A later option of the
// same kind overrides an earlier one. `screensaverWindow` is the value of
// XSCREENSAVER_WINDOW, absent when it is unset.
std::variant<CommandOptions, OptionError> ParseCommandOptions(
    const std::vector<std::string_view>& arguments,
    std::optional<std::string_view> screensaverWindow);

// The settings store's text of a key, from the options: the duration in
// seconds, the colour as its decimal colour value, the order as 1 (random)
// or 0. Nothing for a key the options leave unset.
std::optional<std::string> SettingText(const CommandOptions& options, std::string_view key);

// A window number as XScreenSaver writes one: "0x" and hexadecimal digits,
// or decimal digits; from 1 to 2^32 - 1. Nothing else.
std::optional<uint32_t> ParseWindowNumber(std::string_view text);

// A whole number of seconds in the form the settings store takes, without
// a fraction: [blanks] [+|-] digits [blanks], within 16 bits.
std::optional<int16_t> ParseWholeSeconds(std::string_view text);

}  // namespace velk::x11
