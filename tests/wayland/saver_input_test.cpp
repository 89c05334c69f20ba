// How the program ends under headless sway: a pointer move of 4 pixels
// keeps it and one of 5 ends it, also across an output border; a key, a
// button and a scroll end it, a key's release alone does not; SIGTERM,
// SIGINT and SIGHUP end it at once; the compositor's end ends it with one
// line; swayidle starts it after an idle time and input ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/input_cases.h"
#include "support/saver_test.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;

class Moving : public SaverTest, public ::testing::WithParamInterface<PointerMove> {};

TEST_P(Moving, FivePixelsFromTheFirstPositionEndIt) {
    const PointerMove& move = GetParam();
    StartSway(move.outputs);
    PlacePointer(move.x, move.y);
    StartVelk(kNoTick);
    ASSERT_TRUE(CoversAll(0));
    SettleAfterCovering();
    pointer_->MoveBy(move.dx, move.dy);
    if (move.ends) {
        EXPECT_TRUE(EndedQuietly());
        return;
    }
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(client_->Running()) << "a move of less than 5 pixels ended it:\n"
                                    << client_->ErrorOutput();
    // The moves reach it: back to the start, and 5 pixels on ends it.
    pointer_->MoveBy(-move.dx, -move.dy);
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(client_->Running()) << "moving back ended it";
    pointer_->MoveBy(move.dx > 0 ? 5 : -5, 0);
    EXPECT_TRUE(EndedQuietly());
}

INSTANTIATE_TEST_SUITE_P(Moves, Moving, ::testing::ValuesIn(PointerMoveCases()), CaseName());


class Endings : public SaverTest, public ::testing::WithParamInterface<Ending> {};

// Exit code 0 and nothing on standard error, at once.
TEST_P(Endings, EndItAtOnceAndQuietly) {
    StartSway(kOneOutput);
    PlacePointer(640, 512);
    StartVelk(kNoTick);
    ASSERT_TRUE(ShowsDesign(0));
    SettleAfterCovering();
    GetParam().act(*sway_, *pointer_, *client_);
    EXPECT_TRUE(EndedQuietly());
}

INSTANTIATE_TEST_SUITE_P(InputAndSignals, Endings, ::testing::ValuesIn(EndingCases()), CaseName());

// The release of a key pressed before the program started (the key that
// started it, say) is no key press.
TEST_F(SaverTest, AKeyReleasedAloneKeepsIt) {
    StartSway(kOneOutput);
    StartVelk(kNoTick);
    ASSERT_TRUE(ShowsDesign(0));
    SettleAfterCovering();
    ASSERT_TRUE(sway_->Key("Return", KeyAction::Release));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(client_->Running()) << "a key release ended it:\n" << client_->ErrorOutput();
    ASSERT_TRUE(sway_->Key("Return"));
    EXPECT_TRUE(EndedQuietly());
}

class CompositorKilled : public SaverTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompositorKilled, EndsItWithOneLineAndNoHang) {
    StartSway({{800, 600, 1280, 0, 1}, {1280, 1024, 0, 0, 1}, {1024, 768, 2080, 0, 2}});
    StartVelk({"--duration", "1"});
    ASSERT_TRUE(CoversAll(1, {Logo::Either, kAnyPhotograph}));
    EXPECT_TRUE(EndsWithOneLineWhenCompositorIsKilled(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, CompositorKilled, kKillingSignals, SignalName);

// swayidle starts the program after an idle second; a move ends it, and
// the next idle second starts it again. The test ends while it runs: the
// harness ends swayidle and the program it started.
TEST_F(SaverTest, SwayidleStartsItAfterAnIdleTimeAndInputEndsIt) {
    StartSway(kOneOutput);
    PlacePointer(640, 512);
    const auto idle = sway_->StartIdle(1, VelkCommand(kNoTick));
    const auto running = [&] {
        std::vector<pid_t> ours;
        const std::vector<pid_t> covered = ProcessesUsing(sway_->RuntimePath());
        for (pid_t pid : linux_test::ProcessesOf(VELK_PROGRAM)) {
            if (std::find(covered.begin(), covered.end(), pid) != covered.end())
                ours.push_back(pid);
        }
        return ours;
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(PollUntil([&] { return running().size() == 1; }, 5s))
            << "swayidle started no program";
        ASSERT_TRUE(ShowsDesign(0));
        SettleAfterCovering();
        pointer_->MoveBy(5, 0);
        EXPECT_TRUE(PollUntil([&] { return running().empty(); }, 3s))
            << "the program did not end on input";
    }
    EXPECT_TRUE(PollUntil([&] { return running().size() == 1; }, 5s)) << "not started again";
    EXPECT_TRUE(idle->Running()) << "swayidle ended";
}

}  // namespace
}  // namespace velk::wayland_test
