// `velk` with no window option, as a locker or a hot key runs it: the
// screen covered, the pointer hidden, and the end on a key, a click or a
// move of 5 pixels, not on one of 4.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;

class StandaloneTest : public testing::Test {
protected:
    // Starts the saver with the pointer at (600, 500) and waits until it
    // covers the screen with the pointer hidden.
    void StartSaver() {
        screen.MovePointerTo(600, 500);
        velk = StartVelk({"--background", kBackgroundOption});
        ASSERT_TRUE(WaitUntil(
            [&] {
                const Capture capture = screen.GrabAll();
                const int w = screen.Width(), h = screen.Height();
                return capture.AllOf(kBackground, 0, 0, 10, 10) &&
                       capture.AllOf(kBackground, w - 10, h - 10, 10, 10) &&
                       capture.Shows(Picture("LOGO"), kLogoLeft, kLogoTop) &&
                       screen.PointerHidden();
            },
            10s))
            << velk->ErrorOutput();
        // The grab follows the first frame; input before it would go astray.
        std::this_thread::sleep_for(300ms);
    }

    void ExpectEndedCleanly() {
        const auto status = velk->Wait(3s);
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
        EXPECT_EQ(velk->ErrorOutput(), "");
        EXPECT_FALSE(screen.PointerHidden());
        EXPECT_EQ(screen.TopLevelWindows(), 0);
    }

    Screen screen;
    std::unique_ptr<ChildProcess> velk;
};

TEST_F(StandaloneTest, CoversTheScreenHidesThePointerAndEndsOnInput) {
    const struct {
        const char* name;
        std::function<void(Screen&)> input;
    } cases[] = {
        {"a key", [](Screen& s) { s.PressKey("a"); }},
        {"a modifier key", [](Screen& s) { s.PressKey("Shift_L"); }},
        {"a click", [](Screen& s) { s.Click(1); }},
        {"the right button", [](Screen& s) { s.Click(3); }},
        {"a move of 5 pixels", [](Screen& s) { s.MovePointerTo(605, 500); }},
        {"a move of 5 pixels up", [](Screen& s) { s.MovePointerTo(600, 495); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSaver();
        c.input(screen);
        ExpectEndedCleanly();
    }
}

TEST_F(StandaloneTest, SmallMovesDoNotEndIt) {
    StartSaver();
    // Each move is measured from the one before: steps of 4 pixels never
    // add up to an end.
    for (int x = 604; x <= 640; x += 4) {
        screen.MovePointerTo(x, 500);
        std::this_thread::sleep_for(50ms);
    }
    screen.MovePointerTo(640, 504);
    EXPECT_FALSE(velk->Wait(1s)) << "ended on a move of 4 pixels";
    screen.MovePointerTo(645, 504);
    ExpectEndedCleanly();
}

TEST_F(StandaloneTest, CoversEveryMonitorWithThePicturesOnThePrimary) {
    if (MonitorLayout().empty()) GTEST_SKIP() << "needs several monitors (tools/with-x.sh --monitors)";
    const std::vector<Area> monitors = screen.Monitors();
    ASSERT_GT(monitors.size(), 1u);
    screen.MovePointerTo(monitors[0].x + 600, monitors[0].y + 500);
    velk = StartVelk({"--background", kBackgroundOption, "--same-order", "--duration", "1"});
    const Area& primary = monitors[0];
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            for (const Area& m : monitors) {
                if (!capture.AllOf(kBackground, m.x, m.y + m.height - 10, 10, 10) ||
                    !capture.AllOf(kBackground, m.x + m.width - 10, m.y + 40, 10, 10)) {
                    return false;
                }
            }
            return capture.Shows(Picture("LOGO"), primary.x + kLogoLeft, primary.y + kLogoTop) &&
                   PhotographsShown(capture, primary.x, primary.y) == std::vector<int>{1};
        },
        10s))
        << velk->ErrorOutput();
    EXPECT_TRUE(screen.PointerHidden());
    // Input over another monitor counts as well.
    screen.MovePointerTo(monitors[1].x + 100, monitors[1].y + 100);
    ExpectEndedCleanly();
}

}  // namespace
}  // namespace velk::linux_test
