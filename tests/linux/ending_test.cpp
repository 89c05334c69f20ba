// How the program ends when XScreenSaver is done with it: SIGTERM, or the
// window it draws into destroyed under it. Both at once, quietly, with no
// X error printed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;

TEST(Ending, SigtermDuringTheSlideshowEndsItAtOnce) {
    Screen screen;
    TestWindow window(screen, 0, 0, 800, 600, kTestWindowColor);
    auto velk = StartVelk({"--window-id", window.IdText(), "--background", kBackgroundOption,
                           "--duration", "1"});
    // Ticking: a photograph has come, so the next tick is under way soon.
    ASSERT_TRUE(WaitUntil([&] { return !PhotographsShown(screen.GrabAll(), 0, 0).empty(); }, 10s))
        << velk->ErrorOutput();
    // Close to the next tick: the photograph changes once a second.
    std::this_thread::sleep_for(950ms);
    velk->Signal(SIGTERM);
    const auto status = velk->Wait(2s);
    ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
    // Killed by the signal it was sent, as XScreenSaver expects of a module.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << DescribeStatus(*status);
    EXPECT_EQ(velk->ErrorOutput(), "");
    // Its drawing went with it: the test's window shows its own colour.
    EXPECT_TRUE(WaitUntil([&] { return screen.PixelAt(400, 300) == kTestWindowColor; }, 2s));
}

TEST(Ending, ItsWindowDestroyedEndsItQuietly) {
    // At once, before the program may have found the window; while it
    // draws the first frame; and while the slideshow runs.
    for (const auto delay : {0ms, 150ms, 2500ms}) {
        SCOPED_TRACE(delay.count());
        Screen screen;
        auto window = std::make_unique<TestWindow>(screen, 0, 0, 800, 600, kTestWindowColor);
        auto velk = StartVelk({"--window-id", window->IdText(), "--duration", "1"});
        std::this_thread::sleep_for(delay);
        window->Destroy();
        const auto status = velk->Wait(3s);
        ASSERT_TRUE(status) << "still running 3 s after its window went";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(*status);
        EXPECT_EQ(velk->ErrorOutput(), "");
        EXPECT_EQ(screen.TopLevelWindows(), 0) << "a window of the program was left";
    }
}

}  // namespace
}  // namespace velk::linux_test
