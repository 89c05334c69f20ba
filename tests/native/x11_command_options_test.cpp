// The Linux program's command line: where it draws, the three settings, and
// the one-line message for every command line it cannot run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/command_options.h"

namespace velk::x11 {
namespace {

using Args = std::vector<std::string_view>;

// Unwraps the result for tests whose command line must be accepted. A refusal is recorded with
// ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that returns a value;
// the caller then goes on with default options, so its own checks may fail as well.
CommandOptions Parsed(const Args& args, std::optional<std::string_view> env = std::nullopt) {
    auto result = ParseCommandOptions(args, env);
    if (auto* error = std::get_if<OptionError>(&result)) {
        ADD_FAILURE() << "refused: " << error->message;
        return {};
    }
    return std::get<CommandOptions>(result);
}

TEST(X11CommandOptions, NoOptionsRunsStandaloneWithTheStoredDefaults) {
    const CommandOptions options = Parsed({});
    EXPECT_EQ(options.target, Target::Standalone);
    // These four checks ask whether a value is present, not what it is: an option that was not
    // given must stay distinguishable from an explicit 0 or false.
    EXPECT_FALSE(options.window);
    EXPECT_FALSE(options.imageDuration);
    EXPECT_FALSE(options.bgColor);
    EXPECT_FALSE(options.randomOrder);
}

// One accepted command line. An env of nullopt means XSCREENSAVER_WINDOW is unset, and a window of
// nullopt means that no window number may come out.
struct TargetCase {
    Args args;
    std::optional<std::string_view> env;
    Target target;
    std::optional<uint32_t> window;
};

TEST(X11CommandOptions, ChoosesTheWindowToDrawInto) {
    // 0x600008 is 6 * 1048576 + 8 = 6291464, so the hexadecimal and decimal environment rows name
    // the same window. In the last row the environment has a usable number, yet 77 must come out
    // because --window-id follows --root.
    const TargetCase cases[] = {
        {{"--root"}, std::nullopt, Target::Root, std::nullopt},
        {{"-root"}, std::nullopt, Target::Root, std::nullopt},
        {{"--root"}, "0x600008", Target::Root, 0x600008},
        {{"--root"}, "6291464", Target::Root, 6291464},
        {{"--window-id", "0x1a00003"}, std::nullopt, Target::Window, 0x1a00003},
        {{"-window-id", "0X1A00003"}, std::nullopt, Target::Window, 0x1a00003},
        {{"--window-id", "4294967295"}, std::nullopt, Target::Window, 4294967295u},
        // XSCREENSAVER_WINDOW matters only to --root.
        {{"--window-id", "77"}, "0x600008", Target::Window, 77},
        {{}, "0x600008", Target::Standalone, std::nullopt},
        // The later window option wins.
        {{"--window-id", "77", "--root"}, std::nullopt, Target::Root, std::nullopt},
        {{"--root", "--window-id", "77"}, "0x600008", Target::Window, 77},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandOptions options = Parsed(c.args, c.env);
        EXPECT_EQ(options.target, c.target);
        // Compares two optionals: both must be empty or both hold the same number, so a stray
        // window number fails the rows that expect none.
        EXPECT_EQ(options.window, c.window);
    }
}

TEST(X11CommandOptions, ReadsTheThreeSettings) {
    const CommandOptions options =
        Parsed({"--duration", "12", "-background", "#FF8000", "--same-order"});
    EXPECT_EQ(options.imageDuration, 12);
    // #FF8000 is red FF, green 80, blue 00; with red in the lowest byte that becomes 0x0080FF.
    EXPECT_EQ(options.bgColor, 0x0080FF);  // 0x00BBGGRR
    // Compared with false rather than tested by EXPECT_FALSE, which an absent setting would also
    // pass.
    EXPECT_EQ(options.randomOrder, false);

    // A repeated or contradicting setting is no error: the last one given decides, and a final 0
    // still counts as given.
    EXPECT_EQ(Parsed({"--same-order", "--random"}).randomOrder, true);
    EXPECT_EQ(Parsed({"-random", "-same-order"}).randomOrder, false);
    EXPECT_EQ(Parsed({"--duration", "3", "--duration", "0"}).imageDuration, 0);
}

struct ValueCase {
    std::string_view text;
    std::optional<int32_t> value;
};

TEST(X11CommandOptions, DurationIsAWholeNumberTheSettingsStoreTakes) {
    // The accepted range is that of int16_t, tested at both ends and one step beyond. Blanks
    // around the number and a plus sign are allowed, and leading zeros do not mean octal: "007" is
    // 7. The twenty-digit row exceeds even 64 bits and must be refused, not wrapped.
    const ValueCase cases[] = {
        {"0", 0}, {"1", 1}, {"33", 33}, {"32767", 32767}, {"-3", -3}, {"-32768", -32768},
        {"+7", 7}, {" 12 ", 12}, {"\t5", 5}, {"007", 7},
        {"32768", std::nullopt}, {"-32769", std::nullopt}, {"2.5", std::nullopt},
        {"4.", std::nullopt}, {".5", std::nullopt}, {"1e3", std::nullopt},
        {"0x10", std::nullopt}, {"1,000", std::nullopt}, {"", std::nullopt},
        {"ten", std::nullopt}, {"-", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<int16_t> parsed = ParseWholeSeconds(c.text);
        EXPECT_EQ(parsed.has_value(), c.value.has_value());
        // Values are compared only when both exist, since dereferencing an empty optional is
        // undefined; the check above has already reported a mismatch in presence.
        if (parsed && c.value) {
            EXPECT_EQ(*parsed, *c.value);
        }
    }
}

// Stricter than the seconds: no sign and no blanks are accepted, and the whole text must be used,
// so "12abc" is refused rather than read as 12. Zero is refused in both notations, as X11 uses it
// for "no window". 4294967296 is 2^32, one more than 32 bits hold.
TEST(X11CommandOptions, WindowNumbersAreDecimalOrHexadecimal) {
    const struct {
        std::string_view text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"1", 1}, {"0x1", 1}, {"0xffffffff", 0xffffffffu}, {"4294967295", 4294967295u},
        {"0x600008", 0x600008},
        {"0", std::nullopt}, {"0x0", std::nullopt}, {"4294967296", std::nullopt},
        {"0x100000000", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt},
        {"0x", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt},
        {" 12", std::nullopt}, {"abc", std::nullopt}, {"0x-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWindowNumber(c.text), c.value);
    }
}

// One refused command line. In the table an env written as {} is an empty optional, that is, an
// unset variable and not an empty string.
struct BadCase {
    Args args;
    std::optional<std::string_view> env;
    // Every part must be in the message: the option and the form it takes.
    std::vector<std::string_view> mentions;
};

TEST(X11CommandOptions, RefusesWithOneLineNamingTheOptionAndItsForm) {
    // The "-background" row expects "--background" in the message, so a single-dash spelling is
    // reported in its two-dash form. A bad environment value is reported together with --root, the
    // option that made the program read it.
    const BadCase cases[] = {
        {{"--duration", "2.5"}, {}, {"--duration", "whole number of seconds", "\"2.5\""}},
        {{"--duration", "40000"}, {}, {"--duration", "-32768 to 32767", "\"40000\""}},
        {{"--duration"}, {}, {"--duration needs a value", "whole number of seconds"}},
        {{"--background", "red"}, {}, {"--background", "#RRGGBB", "\"red\""}},
        {{"-background", "#12345"}, {}, {"--background", "#RRGGBB", "\"#12345\""}},
        {{"--background"}, {}, {"--background needs a value", "#RRGGBB"}},
        {{"--window-id", "main"}, {}, {"--window-id", "window number", "\"main\""}},
        {{"--window-id"}, {}, {"--window-id needs a value", "window number"}},
        {{"--root"}, "garbage", {"--root", "XSCREENSAVER_WINDOW", "\"garbage\""}},
        {{"--fps"}, {}, {"unknown option \"--fps\"", "--duration SECONDS"}},
        {{"--random", "--"}, {}, {"\"--\"", "--root"}},
        {{"/s"}, {}, {"unexpected argument \"/s\"", "--window-id ID"}},
        {{"--duration", "5", "extra"}, {}, {"\"extra\""}},
        // A value is never taken for the next option.
        {{"--duration", "--random"}, {}, {"--duration", "\"--random\""}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto result = ParseCommandOptions(c.args, c.env);
        const auto* error = std::get_if<OptionError>(&result);
        // Fatal because the message is read through this pointer next; a row that is wrongly
        // accepted therefore ends the test, and the later rows do not run.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message.find('\n'), std::string::npos);
        for (std::string_view part : c.mentions) {
            // Looks for each part separately, so the wording around the parts and their order may
            // change without breaking the test.
            EXPECT_NE(error->message.find(part), std::string::npos)
                << "\"" << part << "\" missing in: " << error->message;
        }
    }
}

}  // namespace
}  // namespace velk::x11
