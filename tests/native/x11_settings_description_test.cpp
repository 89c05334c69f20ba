// velk.xml, XScreenSaver's description of the settings: every command line
// its controls can produce is accepted by the program and sets what the
// control says.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/text.h"
#include "platform/linux/command_options.h"

namespace velk::x11 {

using namespace linux_common;
namespace {

std::string ReadDescription() {
    std::ifstream in(VELK_SETTINGS_DESCRIPTION);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The attributes of every element named `tag`, in file order.
std::vector<std::map<std::string, std::string>> Elements(const std::string& xml,
                                                         const std::string& tag) {
    std::vector<std::map<std::string, std::string>> elements;
    const std::regex element("<" + tag + R"(\b([^>]*)/?>)");
    const std::regex attribute(R"(([\w-]+)\s*=\s*"([^"]*)\")");
    for (auto e = std::sregex_iterator(xml.begin(), xml.end(), element);
         e != std::sregex_iterator(); ++e) {
        std::map<std::string, std::string> attributes;
        const std::string text = (*e)[1];
        for (auto a = std::sregex_iterator(text.begin(), text.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            attributes[(*a)[1]] = (*a)[2];
        }
        elements.push_back(attributes);
    }
    return elements;
}

// An "arg" with its value in place of %, split at blanks as the settings
// program splits a command line.
std::vector<std::string> Words(std::string arg, const std::string& value = "") {
    if (const size_t at = arg.find('%'); at != std::string::npos) arg.replace(at, 1, value);
    std::vector<std::string> words;
    std::istringstream in(arg);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class SettingsDescription : public testing::Test {
protected:
    const std::string xml = ReadDescription();

    // What the program makes of the file's fixed part plus `words`: the
    // settings store's text of each key, "default" where none is given.
    std::map<std::string, std::string> Settings(const std::vector<std::string>& words) {
        std::vector<std::string> all;
        for (const auto& command : Elements(xml, "command")) {
            for (const auto& word : Words(command.at("arg"))) all.push_back(word);
        }
        all.insert(all.end(), words.begin(), words.end());
        const std::vector<std::string_view> arguments(all.begin(), all.end());
        const auto parsed = ParseCommandOptions(arguments, "0x600008");
        if (const auto* error = std::get_if<OptionError>(&parsed)) {
            ADD_FAILURE() << testing::PrintToString(all) << " refused: " << error->message;
            return {};
        }
        const CommandOptions& options = std::get<CommandOptions>(parsed);
        EXPECT_EQ(options.target, Target::Root);
        std::map<std::string, std::string> settings;
        for (const char* key : {"ImageDuration", "BgColor", "RandomOrder"}) {
            settings[key] = SettingText(options, key).value_or("default");
        }
        return settings;
    }
};

TEST_F(SettingsDescription, NamesTheProgramAndRunsItInXScreenSaversWindow) {
    const auto screensaver = Elements(xml, "screensaver");
    ASSERT_EQ(screensaver.size(), 1u);
    EXPECT_EQ(screensaver[0].at("name"), "velk");
    const auto command = Elements(xml, "command");
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].at("arg"), "--root");
}

TEST_F(SettingsDescription, TheDurationsNumberIsTheSecondsPerPicture) {
    const auto numbers = Elements(xml, "number");
    ASSERT_EQ(numbers.size(), 1u);
    const auto& duration = numbers[0];
    EXPECT_EQ(duration.at("id"), "duration");
    // The default is the Windows program's, which stores nothing: "1".
    EXPECT_EQ(duration.at("default"), "1");
    for (const char* bound : {"low", "default", "high"}) {
        SCOPED_TRACE(bound);
        const std::string value = duration.at(bound);
        EXPECT_EQ(Settings(Words(duration.at("arg"), value))["ImageDuration"], value);
    }
    EXPECT_EQ(duration.at("low"), "0");  // 0 is allowed and runs at one second
}

TEST_F(SettingsDescription, TheBackgroundTextIsAColourInHashRRGGBB) {
    const auto strings = Elements(xml, "string");
    ASSERT_EQ(strings.size(), 1u);
    const auto& background = strings[0];
    EXPECT_EQ(background.at("id"), "background");
    EXPECT_NE(background.at("_label").find("#RRGGBB"), std::string::npos);
    for (const auto& [text, color] : std::map<std::string, Color>{
             {"#000000", Rgb(0, 0, 0)}, {"#FF8000", Rgb(0xFF, 0x80, 0)},
             {"#0080ff", Rgb(0, 0x80, 0xFF)}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Settings(Words(background.at("arg"), text))["BgColor"], FormatNumber(color));
    }
    // The settings program leaves a text's switch out while the text is the
    // element's default, and this element has none: an empty field gives
    // no --background, which is the saver's own default colour, as the
    // description tells the user.
    EXPECT_FALSE(background.contains("default"));
    EXPECT_EQ(Settings({})["BgColor"], "default");
}

TEST_F(SettingsDescription, TheOrderMenuHasTheDialogsTwoCaptions) {
    const auto options = Elements(xml, "option");
    ASSERT_EQ(options.size(), 2u);
    // The store's text of RandomOrder each caption must give; "default" is
    // the store's default, which is random order.
    const std::map<std::string, std::string> meaning = {
        {"Random Order", "default"}, {"In the same Order", "0"}};
    for (const auto& option : options) {
        SCOPED_TRACE(option.at("_label"));
        ASSERT_TRUE(meaning.contains(option.at("_label")));
        const auto words = option.contains("arg-set") ? Words(option.at("arg-set"))
                                                      : std::vector<std::string>{};
        EXPECT_EQ(Settings(words)["RandomOrder"], meaning.at(option.at("_label")));
    }
    // With nothing chosen the program runs in random order, as on Windows.
    EXPECT_EQ(Settings({})["RandomOrder"], "default");
    EXPECT_EQ(Settings({"--random"})["RandomOrder"], "1");
}

}  // namespace
}  // namespace velk::x11
