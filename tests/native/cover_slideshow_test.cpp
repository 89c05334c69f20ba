// The cover window's slideshow and logo blink: interval, order, offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "cover_fixture.h"

namespace velk {
namespace {

// The largest single-precision draw below 1.
constexpr float kLargestDraw = 0x1.fffffep-1f;

class SlideshowTest : public CoverTest {};

TEST_F(SlideshowTest, IntervalIsTheDurationInSecondsAndAtLeastOneSecond) {
    const struct {
        const char* duration;
        // Needs 32 bits: the longest duration, 32767 seconds, makes 32767000 milliseconds.
        int32_t interval;
    } cases[] = {
        {"0", 1000},         {"1", 1000},    {"8", 8000},   {"33", 33000},
        {"-5", 1000},        {"-32768", 1000}, {"32767", 32767000}, {nullptr, 1000},
        {"not a number", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration ? c.duration : "(not stored)");
        Fresh();
        StartSaver(c.duration);
        EXPECT_EQ(cover().tmrMoveBalls.Interval(), c.interval);
        // The whole map is compared, so a missing timer or an extra one fails too, and the
        // duration must leave the 8000 of Timer1 alone.
        EXPECT_EQ(testing::PeerOf(cover()).runningTimers,
                  (std::map<std::string, int32_t>{{"Timer1", 8000}, {"tmrMoveBalls", c.interval}}));
        EXPECT_TRUE(fake.messageBoxes.empty());
    }
}

TEST_F(SlideshowTest, LoadPaintsTheColorAndHidesEveryPhotographUntilTheFirstTick) {
    StartSaver("5", "16711680", "1");
    EXPECT_EQ(cover().BackColor(), 16711680);
    EXPECT_EQ(VisiblePhotographs(), std::vector<int>{});
    EXPECT_TRUE(cover().imgLogo.Visible());
    // The logo's tick is no slideshow tick.
    cover().RaiseTimer(cover().Timer1);
    EXPECT_EQ(VisiblePhotographs(), std::vector<int>{});
}

TEST_F(SlideshowTest, EveryTickShowsExactlyOneStretchedAmongNine) {
    for (const char* order : {"0", "1"}) {
        SCOPED_TRACE(order);
        Fresh();
        StartSaver("1", "1", order);
        for (int tick = 0; tick < 30; ++tick) {
            if (std::string(order) == "1") {
                // Draws 1 to 9 in turn, so no draw equals the photograph shown before it and the
                // rule against repeats stays out of play. Thirty ticks go round three times and
                // three more.
                TickRandom(tick % 9 + 1);
            } else {
                TickFixed();
            }
            EXPECT_EQ(VisiblePhotographs().size(), 1u);
            // Checks all nine, the hidden ones included, so stretching does not depend on being
            // shown.
            for (int16_t i = 1; i <= 9; ++i) EXPECT_TRUE(cover().Image1(i).Stretch()) << i;
        }
    }
}

TEST_F(SlideshowTest, FixedOrderRunsOneToNineAndRoundAgain) {
    // Only a stored 1 is used for random order in these tests; zero, a negative and other positive
    // numbers must all give the fixed order.
    for (const char* order : {"0", "2", "-1", "32767"}) {
        SCOPED_TRACE(order);
        Fresh();
        StartSaver("1", "1", order);
        std::vector<int> shown;
        for (int tick = 0; tick < 10; ++tick) {
            TickFixed();  // uses exactly two draws: top and left
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
        EXPECT_EQ(fake.randomizeCount, 10);  // one reseed per tick
    }
}

// Draw 1-9; the photograph shown last, drawn again, moves two on, wrapping
// round within 1-9.
TEST_F(SlideshowTest, RandomOrderNeverRepeatsAndReachesAllNine) {
    // A repeat is judged against the photograph shown, not the number drawn. With draws 9, 9, 2
    // the second 9 becomes 11 and wraps to 2, so the 2 drawn next is itself a repeat and gives 4.
    // With 2, 4, 4, 4 the third draw moves on to 6, so the last 4 stands.
    const struct {
        std::vector<int> draws;
        std::vector<int> shown;
    } cases[] = {
        {{5}, {5}},
        {{1}, {1}},
        {{8}, {8}},
        {{9}, {9}},
        {{3, 3}, {3, 5}},
        {{7, 7}, {7, 9}},
        {{8, 8}, {8, 1}},
        {{9, 9}, {9, 2}},
        {{1, 9}, {1, 9}},
        {{6, 8}, {6, 8}},
        {{2, 4, 4, 4}, {2, 4, 6, 4}},
        {{9, 9, 2}, {9, 2, 4}},
    };
    for (const auto& c : cases) {
        Fresh();
        StartSaver("1", "1", "1");
        std::vector<int> shown;
        for (int k : c.draws) {
            TickRandom(k);
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.shown) << "draws " << ::testing::PrintToString(c.draws);
        // A random tick reseeds twice, where a fixed-order tick reseeds once.
        EXPECT_EQ(fake.randomizeCount, 2 * static_cast<int>(c.draws.size()));
    }
}

TEST_F(SlideshowTest, RandomOrderChoiceAtTheEndsOfTheDrawRange) {
    StartSaver("1", "1", "1");
    Tick({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Shown(), 1);
    // Just under 1 * 9 + 1 stays below 10, so the floor is 9 and never a tenth photograph. The
    // same draw again is a repeat: 9 + 2 = 11, which wraps to 2.
    Tick({kLargestDraw, 0.0f, 0.0f});
    EXPECT_EQ(Shown(), 9);
    Tick({kLargestDraw, 0.0f, 0.0f});
    EXPECT_EQ(Shown(), 2);
}

TEST_F(SlideshowTest, LongRandomRunShowsAllNineAndNeverTheSameTwice) {
    StartSaver("1", "1", "1");
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 generator(20240611);
    std::map<int, int> counts;
    // Zero is no photograph's index, so the first tick cannot count as a repeat.
    int previous = 0;
    constexpr int kTicks = 2000;
    for (int tick = 0; tick < kTicks; ++tick) {
        // The shift keeps 24 bits and 16777216 is 2 to the 24th, so each value fits a float
        // exactly and stays below 1.
        const auto draw = [&] { return static_cast<float>(generator() >> 8) / 16777216.0f; };
        // A braced list is evaluated from left to right, so the draws keep the generator's order:
        // choice, top, left.
        Tick({draw(), draw(), draw()});
        const int shown = Shown();
        ASSERT_NE(shown, previous) << "tick " << tick;
        previous = shown;
        ++counts[shown];
    }
    // An index enters the map only once it is shown, so nine entries mean that all nine had a
    // turn.
    ASSERT_EQ(counts.size(), 9u);
    // Every photograph takes a fair part, not a token one.
    for (const auto& [photograph, count] : counts) {
        // In whole numbers 2000 / 9 is 222, so each count must lie above 111 and below 444.
        EXPECT_GT(count, kTicks / 9 / 2) << "photograph " << photograph;
        EXPECT_LT(count, kTicks / 9 * 2) << "photograph " << photograph;
    }
}

// Top 50-300, left 50-400, whole pixels, the largest draw included (in
// single precision it would round up to one past the range).
TEST_F(SlideshowTest, OffsetsAreWholePixelsWithinTheirRanges) {
    // The range from 50 to 300 holds 251 tops and the one from 50 to 400 holds 351 lefts. A draw
    // of 0.5 gives 125.5 and 175.5, cut to 125 and 175, and adding 50 makes 175 and 225.
    const struct {
        float top, left;
        float expectedTop, expectedLeft;
    } cases[] = {
        {0.0f, 0.0f, 50, 50},
        {kLargestDraw, kLargestDraw, 300, 400},
        {0.0f, kLargestDraw, 50, 400},  // top is drawn first
        {kLargestDraw, 0.0f, 300, 50},
        {0.5f, 0.5f, 175, 225},
        {0x1.fffffcp-1f, 0x1.fffffcp-1f, 300, 400},
    };
    for (const char* order : {"0", "1"}) {
        Fresh();
        StartSaver("1", "1", order);
        const bool random = std::string(order) == "1";
        int tick = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "order " << order << ", draws " << c.top << ", "
                                              << c.left);
            if (random) {
                // Alternates photographs 1 and 2 to avoid a repeat. The choice is drawn before the
                // offsets, so it leads the list.
                Tick({DrawFor(tick % 2 + 1), c.top, c.left});
            } else {
                Tick({c.top, c.left});
            }
            ++tick;
            const forms::Image& shown = cover().Image1(static_cast<int16_t>(Shown()));
            EXPECT_EQ(shown.Top(), c.expectedTop);
            EXPECT_EQ(shown.Left(), c.expectedLeft);
        }
    }
}

TEST_F(SlideshowTest, OffsetsOfAnyDrawStayInRange) {
    StartSaver("1", "1", "0");
    std::mt19937 generator(7);
    for (int tick = 0; tick < 500; ++tick) {
        // Drawn in separate statements, top first, to match the order in which the tick uses them.
        const float top = static_cast<float>(generator() >> 8) / 16777216.0f;
        const float left = static_cast<float>(generator() >> 8) / 16777216.0f;
        Tick({top, left});
        const forms::Image& shown = cover().Image1(static_cast<int16_t>(Shown()));
        ASSERT_EQ(shown.Top(), std::floor(shown.Top()));
        ASSERT_EQ(shown.Left(), std::floor(shown.Left()));
        ASSERT_GE(shown.Top(), 50);
        ASSERT_LE(shown.Top(), 300);
        ASSERT_GE(shown.Left(), 50);
        ASSERT_LE(shown.Left(), 400);
        // Pictures stay within 725 x 600 pixels.
        ASSERT_LE(shown.Left() + static_cast<float>(shown.Width()), 725);
        // With offsets of up to 400 and 300, this leaves a picture at most 325 pixels wide and 300
        // high wherever it can land.
        ASSERT_LE(shown.Top() + static_cast<float>(shown.Height()), 600);
    }
}

// A resize re-reads the settings: the order follows from the next tick,
// where both orders pick up where they left off; the interval and the
// background colour stay as the load set them.
TEST_F(SlideshowTest, ResizeRereadsTheSettingsAndOnlyTheOrderFollows) {
    StartSaver("3", "255", "0");
    TickFixed();
    TickFixed();
    EXPECT_EQ(Shown(), 2);

    Store("RandomOrder", "1");
    Store("ImageDuration", "9");
    Store("BgColor", "65280");
    cover().RaiseResize();
    // The new settings have been read, so the old interval and colour checked below are kept on
    // purpose rather than for want of a reread.
    EXPECT_EQ(SaverSettings().RandomOrder, 1);
    EXPECT_EQ(cover().tmrMoveBalls.Interval(), 3000);
    // The running timer is checked as well as the property, since a restart with 9000 might show
    // in only one of them.
    EXPECT_EQ(testing::PeerOf(cover()).runningTimers.at("tmrMoveBalls"), 3000);
    EXPECT_EQ(cover().BackColor(), 255);
    TickRandom(6);
    EXPECT_EQ(Shown(), 6);

    Store("RandomOrder", "0");
    cover().RaiseResize();
    TickFixed();
    EXPECT_EQ(Shown(), 3);  // the fixed order goes on from 2

    Store("RandomOrder", "1");
    cover().RaiseResize();
    // Photograph 3 is on show here, yet a draw of 6 still counts as a repeat: the random order
    // compares with its own last choice, so 6 moves on to 8.
    TickRandom(6);
    EXPECT_EQ(Shown(), 8);  // 6 was the last random one
    EXPECT_EQ(cover().BackColor(), 255);
}

TEST_F(SlideshowTest, LogoBlinksOnEachTimer1Tick) {
    StartSaver();
    EXPECT_EQ(cover().Timer1.Interval(), 8000);
    // Starts with the state after the load, so four ticks give five entries.
    std::vector<bool> logo = {cover().imgLogo.Visible()};
    for (int tick = 0; tick < 4; ++tick) {
        cover().RaiseTimer(cover().Timer1);
        logo.push_back(cover().imgLogo.Visible());
    }
    EXPECT_EQ(logo, (std::vector<bool>{true, false, true, false, true}));
    // The slideshow's tick leaves the logo alone.
    cover().RaiseTimer(cover().Timer1);
    // The logo is hidden at this point, so a slideshow tick that showed or toggled it would be
    // noticed.
    TickRandom(4);
    EXPECT_FALSE(cover().imgLogo.Visible());
}

TEST_F(SlideshowTest, PreviewRunsTheSameSlideshow) {
    // Stored before the start, because the settings are read when the window loads.
    Store("RandomOrder", "0");
    StartPreview();
    EXPECT_EQ(VisiblePhotographs(), std::vector<int>{});
    TickFixed();
    TickFixed();
    EXPECT_EQ(Shown(), 2);
    cover().RaiseTimer(cover().Timer1);
    EXPECT_FALSE(cover().imgLogo.Visible());
}

}  // namespace
}  // namespace velk
