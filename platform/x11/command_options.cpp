/*
 * Turns the argument list into one CommandOptions value or one error message. ParseCommandOptions
 * walks the arguments once from left to right, takes the dashes off with OptionName and hands each
 * value to a parser that returns nothing for text it refuses. The first bad argument ends the
 * walk, and the options gathered until then are dropped. SettingText goes the other way and writes
 * a given option as settings text.
 */
#include "platform/x11/command_options.h"

#include <charconv>

#include "platform/errors.h"
#include "platform/text.h"

namespace velk::x11 {
namespace {

constexpr std::string_view kOptionsSummary =
    "--root, --window-id ID, --duration SECONDS, --background #RRGGBB, --same-order, --random";

// "--name" and "-name" both give "name"; anything else is no option.
std::optional<std::string_view> OptionName(std::string_view argument) {
    if (argument.starts_with("--")) argument.remove_prefix(2);
    else if (argument.starts_with("-")) argument.remove_prefix(1);
    else return std::nullopt;
    // A bare "-" or "--" leaves no name and is reported as an unexpected argument.
    if (argument.empty()) return std::nullopt;
    return argument;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

}  // namespace

std::optional<uint32_t> ParseWindowNumber(std::string_view text) {
    int base = 10;
    // The prefix has to go first, because from_chars does not take "0x" even in base 16. "0x1A" is
    // read as "1A" and gives 26; "0x" alone becomes empty and is refused.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    // A number past 32 bits comes back as an error, so 4294967296 is refused and does not wrap
    // round to 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars takes a leading minus for signed types only, but check the
    // whole text was digits: "12abc" and " 12" are no numbers.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<int16_t> ParseWholeSeconds(std::string_view text) {
    // The store's own reading, so that the values and their range are those
    // of the Windows settings; a fraction would be rounded there, and a
    // duration in seconds with one is refused here instead.
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    // ToInt16 reports bad text by throwing; the empty result lets `take` word it as a usage error.
    try {
        return ToInt16(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<std::string> SettingText(const CommandOptions& options, std::string_view key) {
    if (key == "ImageDuration" && options.imageDuration) {
        return FormatNumber(*options.imageDuration);
    }
    if (key == "BgColor" && options.bgColor) return FormatNumber(*options.bgColor);
    // The first test asks whether an order was given, the second which one: --same-order stores
    // false, which must still give "0" and not fall through to nothing.
    if (key == "RandomOrder" && options.randomOrder) return *options.randomOrder ? "1" : "0";
    return std::nullopt;
}

std::variant<CommandOptions, OptionError> ParseCommandOptions(
    const std::vector<std::string_view>& arguments,
    std::optional<std::string_view> screensaverWindow) {
    CommandOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::optional<std::string_view> name = OptionName(argument);
        if (!name) {
            return OptionError{"unexpected argument " + Quoted(argument) + "; options: " +
                               std::string(kOptionsSummary)};
        }
        // An option that takes a value: the next argument, read by `parse`
        // into `field`; an error names the option and the accepted form.
        auto take = [&](auto& field, std::string_view form,
                        auto parse) -> std::optional<OptionError> {
            if (i + 1 >= arguments.size()) {
                return OptionError{"--" + std::string(*name) + " needs a value: " +
                                   std::string(form)};
            }
            // Stepping `i` here uses up the value, so the loop goes on after it. The value is
            // taken whatever it looks like: in "--window-id --root" the text "--root" is read as
            // the window number and refused.
            const std::string_view given = arguments[++i];
            field = parse(given);
            if (!field) {
                return OptionError{"--" + std::string(*name) + ": expected " +
                                   std::string(form) + ", got " + Quoted(given)};
            }
            return std::nullopt;
        };

        if (*name == "root") {
            options.target = Target::Root;
            // Drops the number of an earlier --window-id, which would otherwise stay as the window
            // to draw into when XSCREENSAVER_WINDOW is unset. A variable that is set but empty is
            // an error, as ParseWindowNumber refuses empty text.
            options.window.reset();
            if (screensaverWindow) {
                options.window = ParseWindowNumber(*screensaverWindow);
                if (!options.window) {
                    return OptionError{"--root: XSCREENSAVER_WINDOW is " +
                                       Quoted(*screensaverWindow) +
                                       ", expected a window number (decimal or 0x hexadecimal)"};
                }
            }
        } else if (*name == "window-id") {
            options.target = Target::Window;
            if (auto error = take(options.window, "a window number (decimal or 0x hexadecimal)",
                                  ParseWindowNumber)) {
                return *error;
            }
        } else if (*name == "duration") {
            if (auto error = take(options.imageDuration,
                                  "a whole number of seconds from -32768 to 32767 "
                                  "(0 shows each picture for a second)",
                                  ParseWholeSeconds)) {
                return *error;
            }
        } else if (*name == "background") {
            if (auto error = take(options.bgColor, "a colour in the form #RRGGBB", ParseHexColor)) {
                return *error;
            }
        } else if (*name == "same-order") {
            options.randomOrder = false;
        } else if (*name == "random") {
            options.randomOrder = true;
        } else {
            return OptionError{"unknown option " + Quoted(argument) + "; options: " +
                               std::string(kOptionsSummary)};
        }
    }
    return options;
}

}  // namespace velk::x11
