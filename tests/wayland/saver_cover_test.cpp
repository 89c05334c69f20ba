// The program's cover under headless sway: on each output its first frame
// (the background everywhere, the logo on the output at the layout's
// origin), a photograph after one interval, the fixed order over several
// ticks and the logo's blink; an output plugged in while it runs; scale 2;
// the pointer hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/saver_test.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;

struct FirstFrame {
    const char* name;
    std::vector<OutputLayout> outputs;
    size_t design;  // the output at the layout's origin
    friend void PrintTo(const FirstFrame& frame, std::ostream* out) { *out << frame.name; }
};

class FirstFrames : public SaverTest, public ::testing::WithParamInterface<FirstFrame> {};

// Before the first tick: the background on every output, the logo on the
// design's output and no photograph; the pixels of the logo at the output's
// full resolution.
TEST_P(FirstFrames, TheBackgroundEverywhereAndTheLogoOnTheOriginsOutput) {
    StartSway(GetParam().outputs);
    const auto bare = sway_->Screenshot(0);
    ASSERT_TRUE(bare && bare->Only(kEmptyOutput));
    StartVelk(kNoTick);
    EXPECT_TRUE(CoversAll(GetParam().design));
    EXPECT_TRUE(client_->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstFrames,
    ::testing::Values(FirstFrame{"OneOutput", {{1280, 1024, 0, 0, 1}}, 0},
                      // The output at the origin is announced second; the third is at
                      // scale 2 and shows the background at its full resolution.
                      FirstFrame{
                          "ThreeOutputsTheOriginSecond",
                          {{800, 600, 1280, 0, 1}, {1280, 1024, 0, 0, 1}, {1024, 768, 2080, 0, 2}},
                          1},
                      // The design keeps its logical size: the logo's every pixel a 2x2
                      // block at its logical place.
                      FirstFrame{"Scale2", {{1600, 1200, 0, 0, 2}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class Slideshow : public SaverTest, public ::testing::WithParamInterface<OutputLayout> {};

// Photographs 1, 2, 3, 4 in the fixed order, one each interval, each
// alone within the offsets; the logo goes 8 seconds after the start and
// comes back 8 seconds later.
TEST_P(Slideshow, TheFixedOrderAndTheBlink) {
    StartSway({GetParam()});
    // An interval long enough for several screenshots on a busy machine, so
    // that the test sees every photograph.
    StartVelk({"--same-order", "--duration", "3"});
    const int scale = GetParam().scale;
    int previous = 0;
    for (int expected : {1, 2, 3, 4}) {
        SCOPED_TRACE("photograph " + std::to_string(expected));
        std::vector<PhotographSeen> shown;
        // Until the tick the photograph before it shows (none before the
        // first); the next one must be this one.
        const bool changed = PollUntil(
            [&] {
                const auto shot = sway_->Screenshot(0);
                if (shot) shown = PhotographsShown(*shot, scale);
                return shown.size() == 1 && shown[0].index != previous;
            },
            10s);
        ASSERT_TRUE(changed) << "shown: " << Describe(shown) << "\n" << client_->ErrorOutput();
        ASSERT_EQ(shown[0].index, expected) << "shown: " << Describe(shown);
        previous = expected;
    }
    EXPECT_TRUE(ShowsDesign(0, {Logo::Either, kAnyPhotograph}));
    // The logo's box shows the background while it is off.
    std::string wrong = "no screenshot";
    EXPECT_TRUE(PollUntil(
        [&] {
            const auto shot = sway_->Screenshot(0);
            if (shot)
                wrong = WrongOnDesign(*shot, scale, kBackground, {Logo::Hidden, kAnyPhotograph});
            return wrong.empty();
        },
        10s))
        << "the logo did not go: " << wrong;
    EXPECT_TRUE(ShowsDesign(0, {Logo::Shown, kAnyPhotograph}));
}

// At scale 2 the photographs keep their logical size and places, each of
// their pixels a 2x2 block.
INSTANTIATE_TEST_SUITE_P(Outputs, Slideshow,
                         ::testing::Values(OutputLayout{1280, 1024, 0, 0, 1},
                                           OutputLayout{1600, 1200, 0, 0, 2}),
                         [](const auto& info) {
                             return "Scale" + std::to_string(info.param.scale);
                         });

TEST_F(SaverTest, AnOutputPluggedInIsCoveredAtOnce) {
    StartSway({{1280, 1024, 0, 0, 1}});
    StartVelk(kNoTick);
    ASSERT_TRUE(ShowsDesign(0));
    const size_t added = sway_->AddOutput({800, 600, 1280, 0, 1});
    EXPECT_TRUE(ShowsBackground(added));
    EXPECT_TRUE(ShowsDesign(0));
    EXPECT_TRUE(client_->Running());
}

TEST_F(SaverTest, ThePointerIsHiddenOverTheCover) {
    StartSway({{1280, 1024, 0, 0, 1}});
    ASSERT_TRUE(PlaceVisiblePointer());
    StartVelk(kNoTick);
    ASSERT_TRUE(ShowsDesign(0));
    EXPECT_TRUE(PointerHidden(kBackground));
}

}  // namespace
}  // namespace velk::wayland_test
