// Main: the command line chooses the run mode and the one window it opens;
// the saver's single-instance guard.
#include <gtest/gtest.h>

#include "config/frm_config.h"
#include "cover/frm_cover.h"
#include "program_fixture.h"

namespace velk {
namespace {

constexpr forms::NativeHandle kHost = 1234;

enum class Opened { Config, Saver, Preview };

struct CommandLineCase {
    std::string commandLine;
    int16_t runMode;
    Opened opened;
};

const CommandLineCase kCommandLines[] = {
    {"", Saver, Opened::Saver},
    {"   ", Saver, Opened::Saver},
    {"/s", Saver, Opened::Saver},
    {"/S", Saver, Opened::Saver},
    {" /s ", Saver, Opened::Saver},
    {"   /S   ", Saver, Opened::Saver},
    {"/s 1234", Saver, Opened::Saver},
    // One character, and first two characters that are no known switch.
    {"x", Saver, Opened::Saver},
    {"/", Saver, Opened::Saver},
    {"/x", Saver, Opened::Saver},
    {"/ c", Saver, Opened::Saver},
    {"-s", Saver, Opened::Saver},
    {"-c", Saver, Opened::Saver},
    {"\\c", Saver, Opened::Saver},
    {"\t/c", Saver, Opened::Saver},
    {"\t/p 1234", Saver, Opened::Saver},
    {"abc /c", Saver, Opened::Saver},
    {"x/p 1234", Saver, Opened::Saver},
    // Configure; whatever follows the switch is not used.
    {"/c", Configure, Opened::Config},
    {"/C", Configure, Opened::Config},
    {" /c ", Configure, Opened::Config},
    {"/c:1234", Configure, Opened::Config},
    {"/C 1234", Configure, Opened::Config},
    {"/config", Configure, Opened::Config},
    {"/c\t", Configure, Opened::Config},
    // Preview in the window with the trailing number.
    {"/p 1234", Preview, Opened::Preview},
    {"/P1234", Preview, Opened::Preview},
    {"/p:1234", Preview, Opened::Preview},
    {"  /P 1234  ", Preview, Opened::Preview},
    {"/p 0001234", Preview, Opened::Preview},
};

class CommandLineTest : public ProgramTest {};

TEST_F(CommandLineTest, ChoosesTheRunModeAndOpensItsWindow) {
    for (const CommandLineCase& c : kCommandLines) {
        SCOPED_TRACE("command line \"" + c.commandLine + "\"");
        Fresh();
        fake.AddForeignWindowAt(kHost, "host pane", {0, 0, 152, 112});

        Run(c.commandLine);

        EXPECT_FALSE(exitCode.has_value());
        EXPECT_TRUE(fake.messageBoxes.empty());
        EXPECT_EQ(RunMode(), c.runMode);
        switch (c.opened) {
        case Opened::Config:
            EXPECT_TRUE(frmConfig().IsLoaded());
            EXPECT_FALSE(frmCover().IsLoaded());
            EXPECT_TRUE(fake.WindowOf(frmConfig()).visible);
            EXPECT_EQ(fake.calls.front(), "Create frmConfig");
            EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
            break;
        case Opened::Saver: {
            EXPECT_TRUE(frmCover().IsLoaded());
            EXPECT_FALSE(frmConfig().IsLoaded());
            EXPECT_EQ(frmCover().GetWindowState(), forms::WindowState::Maximized);
            EXPECT_TRUE(fake.WindowOf(frmCover()).visible);
            EXPECT_EQ(fake.WindowOf(frmCover()).parent, 0);
            // The cursor is hidden once, after the window was shown.
            EXPECT_EQ(fake.CallsStartingWith("Pointer"),
                      std::vector<std::string>{"Pointer hidden"});
            EXPECT_GT(fake.IndexOfCall("Pointer hidden"), fake.IndexOfCall("Show frmCover"));
            EXPECT_EQ(fake.cursorCount, -1);
            break;
        }
        case Opened::Preview:
            EXPECT_TRUE(frmCover().IsLoaded());
            EXPECT_FALSE(frmConfig().IsLoaded());
            EXPECT_EQ(fake.WindowOf(frmCover()).parent, kHost);
            EXPECT_EQ(fake.IndexOfCall("Show frmCover"), -1);
            EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
            break;
        }
        // Main opens one window and starts no second one.
        EXPECT_EQ(fake.CallsStartingWith("Create").size(), 1u);
        EXPECT_FALSE(fake.quitRequested);
    }
}

// The saver's steps in their order: the window state write loads the
// window (its Form_Load reads the settings) before the guard looks for a
// running copy; then the show, then the cursor.
TEST_F(CommandLineTest, SaverLoadsTheWindowBeforeTheGuardAndHidesTheCursorLast) {
    fake.prevInstance = true;
    Run("/s");
    const std::vector<std::string> steps = {"Create frmCover", "GetSetting ImageDuration",
                                            "WindowState frmCover 2",
                                            "SaverRunning TarnScreenSaver",
                                            "Caption frmCover=TarnScreenSaver",
                                            "Show frmCover", "Pointer hidden"};
    int previous = -1;
    for (const std::string& step : steps) {
        const int at = fake.IndexOfCall(step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
}

class GuardTest : public ProgramTest {};

TEST_F(GuardTest, NoPreviousInstanceKeepsTheEmptyCaptionWithoutLooking) {
    fake.prevInstance = false;
    fake.AddForeignWindow("TarnScreenSaver");
    Run("/s");
    EXPECT_FALSE(exitCode.has_value());
    EXPECT_EQ(fake.CallsStartingWith("SaverRunning"), std::vector<std::string>{});
    EXPECT_EQ(frmCover().Caption(), "");
    EXPECT_EQ(fake.WindowOf(frmCover()).caption, "");
    EXPECT_TRUE(fake.WindowOf(frmCover()).visible);
}

TEST_F(GuardTest, PreviousInstanceWithoutTheCaptionRunsAndTakesIt) {
    // Neither a preview nor the dialog carries the saver's caption, and a
    // child window is no top-level window.
    fake.prevInstance = true;
    fake.AddForeignWindow("Preview");
    fake.AddForeignWindow("Velk Screensaver Configuration");
    fake.AddForeignWindow("tarnscreensaver");
    const forms::NativeHandle pane = fake.AddForeignWindow("host");
    fake.AddForeignWindowAt(0x7000, "TarnScreenSaver");
    fake.windows[0x7000].parent = pane;
    Run("/s");
    EXPECT_FALSE(exitCode.has_value());
    EXPECT_EQ(fake.CallsStartingWith("SaverRunning"),
              std::vector<std::string>{"SaverRunning TarnScreenSaver"});
    EXPECT_EQ(frmCover().Caption(), "TarnScreenSaver");
    EXPECT_EQ(fake.WindowOf(frmCover()).caption, "TarnScreenSaver");
    EXPECT_TRUE(fake.WindowOf(frmCover()).visible);
    EXPECT_EQ(fake.cursorCount, -1);
}

TEST_F(GuardTest, RunningSaverWithTheCaptionEndsTheNewCopyAtOnceAndSilently) {
    fake.prevInstance = true;
    fake.AddForeignWindow("TarnScreenSaver");
    Run("/s");
    ASSERT_EQ(exitCode, 0);
    EXPECT_TRUE(frmCover().IsLoaded());  // Form_Load ran before the guard
    EXPECT_GE(fake.IndexOfCall("GetSetting RandomOrder"), 0);
    EXPECT_FALSE(fake.WindowOf(frmCover()).visible);
    EXPECT_EQ(fake.IndexOfCall("Show frmCover"), -1);
    EXPECT_EQ(frmCover().Caption(), "");
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
    EXPECT_EQ(fake.cursorCount, 0);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

// The second saver takes the caption; a third finds it and ends, whether
// or not the first still runs.
TEST_F(GuardTest, ThreeSaversOneAfterAnother) {
    testing::FakeServices desktop;
    const auto start = [&](bool prevInstance) {
        Fresh();
        fake = desktop;
        fake.prevInstance = prevInstance;
        Run("/s");
        if (!exitCode) desktop.AddForeignWindow(frmCover().Caption());
        return exitCode;
    };
    EXPECT_EQ(start(false), std::nullopt);
    EXPECT_EQ(frmCover().Caption(), "");
    EXPECT_EQ(start(true), std::nullopt);
    EXPECT_EQ(frmCover().Caption(), "TarnScreenSaver");
    EXPECT_EQ(start(true), 0);
}

}  // namespace
}  // namespace velk
