// The Wayland test harness proven with the benchmark's baseline client, a
// layer-shell saver whose behaviour is known: under a headless sway it
// covers every output with its colour (in screenshots), hides the pointer,
// and ends on the input, signals and compositor ends that the harness
// makes; swayidle starts it after an idle time. Under weston, which has no
// layer shell, it covers the output with a fullscreen toplevel.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/compositor_test.h"
#include "support/input_cases.h"

namespace velk::wayland_test {
namespace {

using namespace std::chrono_literals;
constexpr Colour kColour = 0x2A5F8C;

const std::vector<OutputLayout> kThreeOutputs = {
    {1280, 1024, 0, 0, 1}, {800, 600, 1280, 0, 1}, {1024, 768, 2080, 0, 2}};

class Harness : public CompositorTest {
protected:
    static std::vector<std::string> BaselineCommand(const std::vector<std::string>& options = {}) {
        std::vector<std::string> command{VELK_WAYLAND_BASELINE, "--background",
                                         ColourText(kColour)};
        command.insert(command.end(), options.begin(), options.end());
        return command;
    }

    void StartBaseline(const std::vector<std::string>& options = {}) {
        StartClient(BaselineCommand(options));
    }

    // The output shows only the baseline's colour, within a few seconds.
    ::testing::AssertionResult Covers(size_t output) {
        std::optional<Image> last;
        if (PollUntil([&] { return (last = sway_->Screenshot(output)) && last->Only(kColour); },
                      10s)) {
            return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure()
                       << HeadlessSway::OutputName(output) << " is not covered";
        if (last) {
            failure << ": " << last->Count(kColour) << " of " << last->Width() << "x"
                    << last->Height() << " pixels show " << ColourText(kColour)
                    << "; the first that does not: " << last->FirstOther(kColour);
        } else {
            failure << ": no screenshot";
        }
        return client_ ? failure << "\n" << client_->ErrorOutput() : failure;
    }

    ::testing::AssertionResult CoversAll() {
        for (size_t i = 0; i < sway_->Outputs().size(); ++i) {
            if (auto covered = Covers(i); !covered) return covered;
        }
        return ::testing::AssertionSuccess();
    }
};

struct Layout {
    const char* name;
    std::vector<OutputLayout> outputs;
    std::vector<std::string> options;
};

class Covering : public Harness, public ::testing::WithParamInterface<Layout> {};

TEST_P(Covering, EveryOutputShowsTheColour) {
    StartSway(GetParam().outputs);
    // Before the client, every output is sway's own grey: a screenshot that
    // showed the colour anyway would prove nothing.
    ASSERT_TRUE(sway_->Screenshot(0)->Only(kEmptyOutput));
    StartBaseline(GetParam().options);
    EXPECT_TRUE(CoversAll());
    EXPECT_TRUE(client_->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Covering,
    ::testing::Values(Layout{"OneOutput", kOneOutput, {}},
                      Layout{"ThreeOutputsOneAtScale2", kThreeOutputs, {}},
                      Layout{"ThreeOutputsByToplevels", kThreeOutputs, {"--toplevel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Harness, AnOutputPluggedInIsCovered) {
    StartSway(kOneOutput);
    StartBaseline();
    ASSERT_TRUE(Covers(0));
    const size_t added = sway_->AddOutput({800, 600, 1280, 0, 1});
    EXPECT_TRUE(Covers(added));
    EXPECT_TRUE(Covers(0));
}

TEST_F(Harness, ThePointerIsHiddenOverTheCover) {
    StartSway(kOneOutput);
    ASSERT_TRUE(PlaceVisiblePointer());
    StartBaseline();
    ASSERT_TRUE(Covers(0));
    EXPECT_TRUE(PointerHidden(kColour));
}


class Moving : public Harness, public ::testing::WithParamInterface<PointerMove> {};

TEST_P(Moving, FivePixelsFromTheFirstPositionEndIt) {
    const PointerMove& move = GetParam();
    StartSway(move.outputs);
    PlacePointer(move.x, move.y);
    StartBaseline();
    ASSERT_TRUE(CoversAll());
    pointer_->MoveBy(move.dx, move.dy);
    if (move.ends) {
        EXPECT_TRUE(Ended(0));
        return;
    }
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(client_->Running()) << "a move of less than 5 pixels ended it";
    // The moves reach the client: back to the start, and 5 pixels on ends it.
    pointer_->MoveBy(-move.dx, -move.dy);
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(client_->Running());
    pointer_->MoveBy(5, 0);
    EXPECT_TRUE(Ended(0));
}

INSTANTIATE_TEST_SUITE_P(Moves, Moving, ::testing::ValuesIn(PointerMoveCases()), CaseName());

class Endings : public Harness, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, EndItAtOnceAndQuietly) {
    StartSway(kOneOutput);
    PlacePointer(640, 512);
    StartBaseline();
    ASSERT_TRUE(Covers(0));
    GetParam().act(*sway_, *pointer_, *client_);
    EXPECT_TRUE(Ended(0));
    EXPECT_EQ(client_->ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(InputAndSignals, Endings, ::testing::ValuesIn(EndingCases()), CaseName());

// The release of a key pressed before the client started (the key that
// started it, say) is no key press.
TEST_F(Harness, AKeyReleasedAloneKeepsIt) {
    StartSway(kOneOutput);
    StartBaseline();
    ASSERT_TRUE(Covers(0));
    ASSERT_TRUE(sway_->Key("Return", KeyAction::Release));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(client_->Running()) << "a key release ended it";
    ASSERT_TRUE(sway_->Key("Return"));
    EXPECT_TRUE(Ended(0));
}

class CompositorKilled : public Harness, public ::testing::WithParamInterface<int> {};

TEST_P(CompositorKilled, EndsItWithOneLineAndNoHang) {
    StartSway(kThreeOutputs);
    StartBaseline();
    ASSERT_TRUE(CoversAll());
    EXPECT_TRUE(
        EndsWhenCompositorIsKilled(GetParam(), "velk_wayland_baseline: the compositor went away"));
}

INSTANTIATE_TEST_SUITE_P(Signals, CompositorKilled, kKillingSignals, SignalName);

// swayidle starts the client after an idle second; input ends it, and the
// next idle second starts it again. The test ends while it runs: the
// harness ends swayidle and the client it started.
TEST_F(Harness, SwayidleStartsItAfterAnIdleTime) {
    StartSway(kOneOutput);
    PlacePointer(640, 512);
    const auto idle = sway_->StartIdle(1, BaselineCommand());
    const auto clients = [&] {
        std::vector<pid_t> running;
        for (pid_t pid : linux_test::ProcessesOf(VELK_WAYLAND_BASELINE)) {
            for (pid_t ours : ProcessesUsing(sway_->RuntimePath())) {
                if (pid == ours) running.push_back(pid);
            }
        }
        return running;
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(PollUntil([&] { return clients().size() == 1; }, 5s))
            << "swayidle started no client";
        ASSERT_TRUE(Covers(0));
        pointer_->MoveBy(5, 0);
        EXPECT_TRUE(PollUntil([&] { return clients().empty(); }, 3s))
            << "the client did not end on input";
    }
    EXPECT_TRUE(PollUntil([&] { return clients().size() == 1; }, 5s)) << "not started again";
    EXPECT_TRUE(idle->Running()) << "swayidle ended";
}

// weston offers no layer shell: the client falls back to a fullscreen
// toplevel, which the screenshot shows, and it ends when weston goes.
class UnderWeston : public Harness {};

TEST_F(UnderWeston, ItCoversTheOutputWithAToplevelAndEndsWithWeston) {
    StartWeston(1024, 768);
    const auto before = weston_->Screenshot();
    ASSERT_TRUE(before) << weston_->Log();
    ASSERT_EQ(before->Width(), 1024);
    ASSERT_EQ(before->Height(), 768);
    ASSERT_FALSE(before->Only(kColour));
    StartClient(BaselineCommand());
    std::optional<Image> shot;
    EXPECT_TRUE(
        PollUntil([&] { return (shot = weston_->Screenshot()) && shot->Only(kColour); }, 10s))
        << (shot ? shot->FirstOther(kColour) : "no screenshot") << "\n"
        << client_->ErrorOutput();
    EXPECT_TRUE(
        EndsWhenCompositorIsKilled(SIGTERM, "velk_wayland_baseline: the compositor went away"));
}

}  // namespace
}  // namespace velk::wayland_test
