// The fallback of one fullscreen toplevel per output: forced under sway
// (VELK_WAYLAND_SHELL=toplevel), where it covers every output and ends on
// input as the layer shell does; and under weston, which offers no layer
// shell and no input, where it covers the output and ends when weston goes.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/saver_test.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;

struct ToplevelEnding {
    const char* name;
    std::function<void(HeadlessSway&, VirtualPointer&)> act;
    friend void PrintTo(const ToplevelEnding& ending, std::ostream* out) { *out << ending.name; }
};

class OnToplevels : public SaverTest, public ::testing::WithParamInterface<ToplevelEnding> {};

TEST_P(OnToplevels, ItCoversEveryOutputAndEndsOnInput) {
    StartSway({{1280, 1024, 0, 0, 1}, {800, 600, 1280, 0, 1}});
    PlacePointer(640, 512);
    StartVelkOnToplevels(kNoTick);
    ASSERT_TRUE(CoversAll(0));
    SettleAfterCovering();
    GetParam().act(*sway_, *pointer_);
    EXPECT_TRUE(EndedQuietly());
}

INSTANTIATE_TEST_SUITE_P(
    Forced, OnToplevels,
    ::testing::Values(
        ToplevelEnding{"Key",
                       [](HeadlessSway& sway, VirtualPointer&) { ASSERT_TRUE(sway.Key("space")); }},
        ToplevelEnding{"Button", [](HeadlessSway&, VirtualPointer& pointer) { pointer.Click(); }},
        ToplevelEnding{"FivePixels",
                       [](HeadlessSway&, VirtualPointer& pointer) { pointer.MoveBy(0, 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A photograph that goes stays made, its sub-surface moved far outside the
// output: the toplevel keeps the output's size, and the next photograph
// shows in its place.
TEST_F(SaverTest, OnToplevelsTheNextPhotographShowsInPlace) {
    StartSway({{1280, 1024, 0, 0, 1}});
    StartVelkOnToplevels({"--same-order", "--duration", "3"});
    ASSERT_TRUE(ShowsDesign(0, {Logo::Either, 1}));
    EXPECT_TRUE(ShowsDesign(0, {Logo::Either, 2}));
}

// sway's kill closes the focused toplevel: that output shows sway's own
// grey again, the other stays covered, and the program runs on.
TEST_F(SaverTest, OnToplevelsACoverClosedGoesAlone) {
    StartSway({{1280, 1024, 0, 0, 1}, {800, 600, 1280, 0, 1}});
    StartVelkOnToplevels(kNoTick);
    ASSERT_TRUE(CoversAll(0));
    ASSERT_TRUE(sway_->Command({"kill"}));
    size_t closed = 0;
    ASSERT_TRUE(PollUntil(
        [&] {
            for (closed = 0; closed < 2; ++closed) {
                const auto shot = sway_->Screenshot(closed);
                if (shot && shot->Only(kEmptyOutput)) return true;
            }
            return false;
        },
        5s))
        << "no output shows sway's grey after the kill:\n"
        << client_->ErrorOutput();
    const size_t other = 1 - closed;
    const auto shot = sway_->Screenshot(other);
    ASSERT_TRUE(shot);
    const Colour corners[] = {shot->At(0, 0), shot->At(shot->Width() - 1, shot->Height() - 1)};
    for (const Colour corner : corners) {
        EXPECT_EQ(ColourText(corner), ColourText(kBackground))
            << HeadlessSway::OutputName(other) << " is no longer covered";
    }
    EXPECT_TRUE(client_->Running()) << client_->ErrorOutput();
}

// No layer shell: the program falls back by itself.
TEST_F(SaverTest, UnderWestonItCoversTheOutputAndEndsWithWeston) {
    StartWeston(1024, 768);
    const auto before = weston_->Screenshot();
    ASSERT_TRUE(before) << weston_->Log();
    ASSERT_FALSE(WrongOnBackground(*before, kBackground).empty());
    StartVelk(kNoTick);
    EXPECT_TRUE(WestonShowsDesign());
    EXPECT_TRUE(EndsWithOneLineWhenCompositorIsKilled(SIGTERM));
}

}  // namespace
}  // namespace velk::wayland_test
