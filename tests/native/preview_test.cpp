// The preview: the host window number at the end of the command line, and
// the cover window embedded in the host's pane.
#include <gtest/gtest.h>

#include <variant>

#include "cover/frm_cover.h"
#include "program_fixture.h"

namespace velk {
namespace {

using Outcome = std::variant<int32_t, ErrorNumber>;

Outcome ParseOutcome(const std::string& text) {
    try {
        return ParseHostWindow(text);
    } catch (const RuntimeError& error) {
        return error.Number();
    }
}

std::string Describe(const Outcome& outcome) {
    if (const auto* value = std::get_if<int32_t>(&outcome)) return std::to_string(*value);
    return "error " + std::to_string(static_cast<int>(std::get<ErrorNumber>(outcome)));
}

std::string Padded(size_t length, std::string_view tail) {
    return std::string(length - tail.size(), 'A') + std::string(tail);
}

struct HostCase {
    std::string text;
    Outcome expected;
};

TEST(ParseHostWindow, TheTrailingDigitsAreTheHostWindow) {
    const HostCase cases[] = {
        {"/P 1234", 1234},
        {"/P1234", 1234},
        {"/P:1234", 1234},
        {"/P 0001234", 1234},
        {"/P 12 34", 34},
        {"/P 99 1234", 1234},
        {"/P -1234", 1234},
        {"/P 1234 ", 1234},  // trimmed first
        {"/P 0", 0},
        {"/P 1A2B", ErrorNumber::TypeMismatch},
        {"/P 1A2B3", 3},
        {"/P 0X4DA", ErrorNumber::TypeMismatch},
        {"/P 0X4D2", 2},
        {"/P &H4D1", 1},
        {"/P 2147483647", 2147483647},
        {"/P 2147483648", ErrorNumber::Overflow},
        {"/P 99999999999999999999", ErrorNumber::Overflow},
        {"/P", ErrorNumber::TypeMismatch},
        {"/P ", ErrorNumber::TypeMismatch},
        {"", ErrorNumber::TypeMismatch},
        {"1234", 1234},
        {"/P 12\t", ErrorNumber::TypeMismatch},
        // The scan position is a 16-bit number.
        {Padded(32767, "1234"), 1234},
        {Padded(32767, "0"), 0},
        {Padded(32767, "X"), ErrorNumber::Overflow},
        {Padded(32768, "1234"), ErrorNumber::Overflow},
        {Padded(32768, "X"), ErrorNumber::Overflow},
        {Padded(100000, "5"), ErrorNumber::Overflow},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " characters: \"" +
                     c.text.substr(0, 40) + "\"");
        EXPECT_EQ(Describe(ParseOutcome(c.text)), Describe(c.expected));
    }
}

class PreviewTest : public ProgramTest {
protected:
    static constexpr forms::NativeHandle kHost = 0x2468;
    static constexpr forms::Rect kPane = {0, 0, 152, 112};
};

TEST_F(PreviewTest, EmbedsTheCoverWindowInTheHostPane) {
    fake.AddForeignWindowAt(kHost, "host pane", kPane);
    Run("/p " + std::to_string(kHost));

    ASSERT_FALSE(exitCode.has_value());
    EXPECT_EQ(RunMode(), Preview);
    const testing::FakeNativeWindow& cover = fake.WindowOf(frmCover());
    EXPECT_EQ(frmCover().Caption(), "Preview");
    EXPECT_EQ(cover.caption, "Preview");
    // A frameless window, embedded in the pane; the placement shows it.
    EXPECT_FALSE(cover.framed);
    EXPECT_EQ(cover.parent, kHost);
    EXPECT_EQ(cover.x, 0);
    EXPECT_EQ(cover.y, 0);
    EXPECT_EQ(cover.width, 152);
    EXPECT_EQ(cover.height, 112);
    EXPECT_TRUE(cover.visible);
    // Shown only by the placement: no show, no window state, no cursor.
    EXPECT_EQ(fake.IndexOfCall("Show frmCover"), -1);
    EXPECT_EQ(fake.CallsStartingWith("WindowState"), std::vector<std::string>{});
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
    EXPECT_EQ(fake.CallsStartingWith("SaverRunning"), std::vector<std::string>{});
    EXPECT_TRUE(fake.messageBoxes.empty());
    // The slideshow and the blink run as in the saver.
    EXPECT_EQ(testing::PeerOf(frmCover()).runningTimers,
              (std::map<std::string, int32_t>{{"Timer1", 8000}, {"tmrMoveBalls", 1000}}));
}

TEST_F(PreviewTest, StepsComeInTheirOrder) {
    fake.AddForeignWindowAt(kHost, "host pane", kPane);
    Run("/P" + std::to_string(kHost));
    const std::vector<std::string> steps = {
        "PreviewPane", "Create frmCover", "GetSetting ImageDuration",
        "Caption frmCover=Preview", "EmbedInPane"};
    int previous = -1;
    for (const std::string& step : steps) {
        const int at = fake.IndexOfCall(step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
}

// Without a pane there is nothing to show in: the preview ends quietly
// before it loads its window.
TEST_F(PreviewTest, ANumberThatNamesNoWindowEndsQuietly) {
    for (const char* commandLine : {"/p 0", "/p 4242", "/p 2147483647"}) {
        SCOPED_TRACE(commandLine);
        Fresh();
        Run(commandLine);
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(fake.messageBoxes.empty());
        EXPECT_FALSE(frmCover().IsLoaded());
        EXPECT_EQ(fake.CallsStartingWith("Create"), std::vector<std::string>{});
        EXPECT_EQ(fake.CallsStartingWith("EmbedInPane"), std::vector<std::string>{});
    }
}

// A window that another program destroyed no longer counts.
TEST_F(PreviewTest, ADestroyedHostWindowEndsQuietly) {
    fake.AddForeignWindowAt(kHost, "host pane", kPane);
    fake.windows[kHost].destroyed = true;
    Run("/p " + std::to_string(kHost));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(frmCover().IsLoaded());
}

// A bad number is an unhandled error of Main: reported under the
// application's name, and the program ends with the error's number before
// the cover window is loaded.
TEST_F(PreviewTest, ABadNumberIsReportedAndEndsTheProgram) {
    const struct {
        std::string commandLine;
        int error;
        const char* description;
    } cases[] = {
        {"/p", 13, "Type mismatch"},
        {"/P 12ab", 13, "Type mismatch"},
        {"/p 2147483648", 6, "Overflow"},
        {"/p " + std::string(32764, 'x'), 6, "Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine.substr(0, 20));
        Fresh();
        Run(c.commandLine);
        EXPECT_EQ(exitCode, c.error);
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].title, "TarnScreenSaver");
        EXPECT_NE(fake.messageBoxes[0].text.find(c.description), std::string::npos);
        EXPECT_NE(fake.messageBoxes[0].text.find(std::to_string(c.error)), std::string::npos);
        EXPECT_FALSE(frmCover().IsLoaded());
        EXPECT_EQ(fake.CallsStartingWith("Create"), std::vector<std::string>{});
    }
}

TEST_F(PreviewTest, InputOverThePaneEndsNothing) {
    fake.AddForeignWindowAt(kHost, "host pane", kPane);
    Run("/p " + std::to_string(kHost));
    FrmCover& cover = frmCover();
    cover.RaiseMouseMove(0, 0, 10, 10);
    cover.RaiseMouseMove(0, 0, 100, 100);
    cover.RaiseClick();
    cover.RaiseKeyDown(27, 0);
    EXPECT_TRUE(cover.IsLoaded());
    EXPECT_EQ(cover.LastX, 0);
    EXPECT_EQ(cover.LastY, 0);
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
}

// The host takes its pane away: the window is gone, and so is the program,
// with no cursor call on the way out.
TEST_F(PreviewTest, TheHostDestroyingThePaneEndsTheProgram) {
    fake.AddForeignWindowAt(kHost, "host pane", kPane);
    Run("/p " + std::to_string(kHost));
    fake.DestroyFromOutside(frmCover());
    EXPECT_FALSE(frmCover().IsLoaded());
    EXPECT_TRUE(fake.quitRequested);
    EXPECT_EQ(fake.CallsStartingWith("Pointer"), std::vector<std::string>{});
    // No tick reaches the gone window.
    frmCover().RaiseTimer(frmCover().tmrMoveBalls);
    EXPECT_EQ(fake.randomizeCount, 0);
}

}  // namespace
}  // namespace velk
