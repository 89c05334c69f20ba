/*
 * Runs the parts of a compositor test that are more than a line: placing the pointer, judging how
 * the client ended, and checking at the end that no process is left. Helpers return an
 * AssertionResult that carries the reason for a failure, so a test can wrap them in EXPECT or
 * ASSERT. They work on the fixture's members, so the compositor has to be started before a pointer
 * is placed or a client is judged.
 */
#include "support/compositor_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velk::wayland_test {

void CompositorTest::TearDown() {
    // A test that ended before it started a compositor has nothing to check, and Started would
    // throw.
    if (!sway_ && !weston_) return;
    Compositor& compositor = Started();
    // A copy, because the last check needs the path after the compositor that holds it is gone.
    const std::string runtime = compositor.RuntimePath();
    client_.reset();
    pointer_.reset();
    // The compositor's own process group (weston's helpers too) may still
    // run; any other process is a client that outlived its owner.
    std::vector<pid_t> clientsLeft = ProcessesUsing(runtime);
    std::erase_if(clientsLeft, [&](pid_t pid) { return getpgid(pid) == compositor.Pid(); });
    EXPECT_EQ(clientsLeft, std::vector<pid_t>{}) << "a client outlived its owner";
    sway_.reset();
    weston_.reset();
    EXPECT_EQ(ProcessesUsing(runtime).size(), 0u) << "a process of the test was left running";
}

Compositor& CompositorTest::Started() const {
    if (sway_) return *sway_;
    if (weston_) return *weston_;
    throw std::logic_error("the test started no compositor");
}

void CompositorTest::PlacePointer(int x, int y) {
    // The pointer is given the size of the whole layout, not of one output, so x and y may lie on
    // any output.
    const Region layout = sway_->Layout();
    pointer_ = std::make_unique<VirtualPointer>(sway_->SocketPath(), layout.width, layout.height);
    pointer_->MoveTo(x, y);
}

::testing::AssertionResult CompositorTest::Ended(int code, std::chrono::milliseconds limit) {
    const auto status = client_->Wait(limit);
    if (!status) {
        return ::testing::AssertionFailure() << "still running after " << limit.count() << " ms";
    }
    // Death by a signal fails too: WEXITSTATUS means something only after a normal exit.
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != code) {
        return ::testing::AssertionFailure()
               << linux_test::DescribeStatus(*status) << ", not exit " << code << "\n"
               << client_->ErrorOutput();
    }
    return ::testing::AssertionSuccess();
}

namespace {

// Covers x 600 to 679 and y 480 to 559, so the pointer placed at 640, 512 lies inside, 40 pixels
// from the left edge and 32 from the top.
const Region kAroundPointer{600, 480, 80, 80};

}  // namespace

::testing::AssertionResult CompositorTest::PlaceVisiblePointer() {
    PlacePointer(640, 512);
    const auto bare = sway_->Screenshot(kAroundPointer, true);
    if (!bare) return ::testing::AssertionFailure() << "no screenshot";
    // Any pixel of another colour counts as the pointer, so this holds only while no client draws
    // in the region.
    if (bare->Only(kEmptyOutput)) {
        return ::testing::AssertionFailure() << "sway draws no pointer here";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CompositorTest::PointerHidden(Colour colour) {
    std::optional<Image> shot;
    // Each try replaces the screenshot, so after a timeout it is the last one that gets described,
    // and an empty one means that the last try took none.
    if (PollUntil(
            [&] { return (shot = sway_->Screenshot(kAroundPointer, true)) && shot->Only(colour); },
            std::chrono::seconds(5))) {
        return ::testing::AssertionSuccess();
    }
    if (!shot) return ::testing::AssertionFailure() << "no screenshot";
    return ::testing::AssertionFailure()
           << shot->Count(colour) << " pixels of " << shot->Width() * shot->Height() << " show "
           << ColourText(colour) << "; the first that does not: " << shot->FirstOther(colour);
}

::testing::AssertionResult CompositorTest::EndsWhenCompositorIsKilled(int signal,
                                                                      const std::string& line) {
    // Kill waits for the compositor's end, so the 3 seconds that Ended allows the client start
    // only then.
    if (!Started().Kill(signal))
        return ::testing::AssertionFailure() << "the compositor still runs";
    if (auto ended = Ended(1); !ended) return ended;
    // Compared whole, and only after the client has ended: a second line or a missing newline
    // fails.
    if (client_->ErrorOutput() != line + "\n") {
        return ::testing::AssertionFailure()
               << "it wrote \"" << client_->ErrorOutput() << "\", not \"" << line << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Test names may not hold arbitrary characters; a signal without a name here becomes its number,
// so SIGHUP gives "1".
std::string SignalName(const ::testing::TestParamInfo<int>& info) {
    return info.param == SIGTERM   ? "Sigterm"
           : info.param == SIGKILL ? "Sigkill"
                                   : std::to_string(info.param);
}

}  // namespace velk::wayland_test
