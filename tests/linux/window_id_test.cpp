// `velk --window-id ID` in a window of the test's own: the cover drawn at
// its pixel places inside that window only, the slideshow's order and
// offsets, the logo's blink, and the window's size followed.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "velk_run.h"

namespace velk::linux_test {
namespace {

using namespace std::chrono_literals;

class WindowIdTest : public testing::Test {
protected:
    void SetUp() override { screen.PaintRoot(kRootColor); }

    // Waits until the program has painted its first frame in the window.
    void AwaitFirstFrame(int left, int top) {
        ASSERT_TRUE(WaitUntil([&] { return screen.PixelAt(left + 2, top + 2) == kBackground; },
                              10s))
            << ErrorText();
    }
    std::string ErrorText() const { return velk ? velk->ErrorOutput() : ""; }

    Screen screen;
    std::unique_ptr<ChildProcess> velk;
};

TEST_F(WindowIdTest, DrawsTheCoverInsideItsWindowAndShowsThePhotographsInOrder) {
    const int left = 100, top = 50, width = 800, height = 600;
    TestWindow window(screen, left, top, width, height, kTestWindowColor);
    velk = StartVelk({"--window-id", window.IdText(), "--background", kBackgroundOption,
                      "--same-order", "--duration", "3"});
    AwaitFirstFrame(left, top);

    // Until the first tick, three seconds after the start: the background
    // and the logo, and nothing outside the window.
    Capture first = screen.GrabAll();
    EXPECT_TRUE(first.Shows(Picture("LOGO"), left + kLogoLeft, top + kLogoTop));
    EXPECT_TRUE(first.AllOf(kBackground, left, top + 40, width, height - 40));
    EXPECT_TRUE(first.AllOf(kBackground, left, top, kLogoLeft, 40));
    EXPECT_TRUE(first.AllOf(kRootColor, left - 10, top, 10, height));
    EXPECT_TRUE(first.AllOf(kRootColor, left, top + height, width, 10));
    EXPECT_TRUE(first.AllOf(kRootColor, left + width, top, 10, height));

    // Then photographs 1, 2, 3, one at a time, each within the offsets.
    for (int expected : {1, 2, 3}) {
        SCOPED_TRACE(expected);
        std::vector<int> shown;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shown = PhotographsShown(screen.GrabAll(), left, top);
                return shown == std::vector<int>{expected};
            },
            5s))
            << "shown: " << testing::PrintToString(shown) << " " << ErrorText();
    }
    EXPECT_TRUE(screen.GrabAll().AllOf(kRootColor, left + width, top, 10, height));
    EXPECT_TRUE(velk->Running()) << ErrorText();
}

// The whole window after a tick: the photograph `index` somewhere within the
// slideshow's offsets, cut at the window's edge, the logo or not, and the
// background on every other pixel, so that nothing of an earlier photograph
// is left. `seen` says what did not match.
bool ShowsOnlyPhotograph(const Capture& window, int index, std::string& seen) {
    const linux_common::RgbPicture& photo = Photograph(index);
    std::optional<Point> at;
    for (int y = window.Top() + 50; !at && y <= window.Top() + 300; ++y) {
        for (int x = window.Left() + 50; !at && x <= window.Left() + 400; ++x) {
            if (window.ShowsPart(photo, x, y)) at = Point{x, y};
        }
    }
    if (!at) {
        seen = "photograph " + std::to_string(index) + " not shown";
        return false;
    }
    const linux_common::RgbPicture& logo = Picture("LOGO");
    const int logoX = window.Left() + kLogoLeft, logoY = window.Top() + kLogoTop;
    const bool logoShown = window.ShowsPart(logo, logoX, logoY);
    auto inside = [](int x, int y, int left, int top, const linux_common::RgbPicture& picture) {
        return x >= left && y >= top && x < left + picture.width && y < top + picture.height;
    };
    for (int y = window.Top(); y < window.Top() + window.Height(); ++y) {
        for (int x = window.Left(); x < window.Left() + window.Width(); ++x) {
            if (inside(x, y, at->x, at->y, photo)) continue;
            if (logoShown && inside(x, y, logoX, logoY, logo)) continue;
            if (!(window.At(x, y) == kBackground)) {
                seen = "photograph " + std::to_string(index) + " at " + std::to_string(at->x) +
                       "," + std::to_string(at->y) + "; " + ToText(window.At(x, y)) + " at " +
                       std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    }
    return true;
}

// Each tick moves the photograph: where it was is background again and
// where it is shows it, however the two places overlap. The window is
// narrower and lower than the design, so the logo is always cut at its
// right edge, and the photographs often at its right or bottom edge.
TEST_F(WindowIdTest, EachTickLeavesTheNewPhotographAloneOnTheBackground) {
    const int left = 100, top = 50, width = 600, height = 420;
    TestWindow window(screen, left, top, width, height, kTestWindowColor);
    velk = StartVelk({"--window-id", window.IdText(), "--background", kBackgroundOption,
                      "--same-order", "--duration", "2"});
    AwaitFirstFrame(left, top);
    for (int expected : {1, 2, 3, 4}) {
        SCOPED_TRACE(expected);
        std::string seen;
        EXPECT_TRUE(WaitUntil(
            [&] {
                return ShowsOnlyPhotograph(screen.Grab(left, top, width, height), expected,
                                           seen);
            },
            5s))
            << seen << " " << ErrorText();
    }
    EXPECT_TRUE(screen.GrabAll().AllOf(kRootColor, left + width, top, 10, height));
    EXPECT_TRUE(velk->Running()) << ErrorText();
}

TEST_F(WindowIdTest, FollowsItsWindowsSize) {
    const int left = 60, top = 40;
    TestWindow window(screen, left, top, 300, 200, kTestWindowColor);
    velk = StartVelk({"--window-id", window.IdText(), "--background", kBackgroundOption,
                      "--duration", "3600"});
    AwaitFirstFrame(left, top);
    EXPECT_TRUE(screen.Grab(left, top, 300, 200).AllOf(kBackground, left, top, 300, 200));

    // Larger: the new part is painted, and the logo, cut off before, shows
    // whole at its pixel place.
    window.Resize(900, 650);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            return capture.Shows(Picture("LOGO"), left + kLogoLeft, top + kLogoTop) &&
                   capture.AllOf(kBackground, left + 800, top + 550, 100, 100);
        },
        5s))
        << ErrorText();

    // Smaller again: what the window gave up shows the root.
    window.Resize(200, 100);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const Capture capture = screen.GrabAll();
            return capture.AllOf(kBackground, left, top, 200, 100) &&
                   capture.AllOf(kRootColor, left + 200, top, 700, 650) &&
                   capture.AllOf(kRootColor, left, top + 100, 200, 550);
        },
        5s))
        << ErrorText();
    EXPECT_TRUE(velk->Running()) << ErrorText();
}

TEST_F(WindowIdTest, LogoBlinksEveryEightSeconds) {
    const int left = 0, top = 0;
    TestWindow window(screen, left, top, 800, 60, kTestWindowColor);
    velk = StartVelk({"--window-id", window.IdText(), "--duration", "3600"});
    auto logoShows = [&] {
        return screen.Grab(kLogoLeft, kLogoTop, 312, 24).Shows(Picture("LOGO"), kLogoLeft,
                                                                kLogoTop);
    };
    ASSERT_TRUE(WaitUntil(logoShows, 10s)) << ErrorText();
    const auto shown = std::chrono::steady_clock::now();
    auto at = [&](std::chrono::milliseconds after) { std::this_thread::sleep_until(shown + after); };

    // On for the first 8 seconds, off for the next 8, on again.
    at(7000ms);
    EXPECT_TRUE(logoShows());
    at(9000ms);
    const Rgb background = screen.PixelAt(2, 2);
    EXPECT_TRUE(screen.Grab(kLogoLeft, kLogoTop, 312, 24)
                    .AllOf(background, kLogoLeft, kLogoTop, 312, 24));
    at(15000ms);
    EXPECT_FALSE(logoShows());
    at(17000ms);
    EXPECT_TRUE(logoShows());
}

}  // namespace
}  // namespace velk::linux_test
