// The fixture of a test against a headless compositor of its own (sway, or
// weston for what has no layer shell): the compositor, the test's pointer
// and the client under test. When the test ends the client and the pointer
// go first, and only the compositor may be left then; once it is gone too,
// no process the test started may be left.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_sway.h"
#include "support/headless_weston.h"
#include "support/virtual_pointer.h"

namespace velk::wayland_test {

// What sway shows where no client draws.
constexpr Colour kEmptyOutput = 0x3F3F3F;

class CompositorTest : public ::testing::Test {
protected:
    void TearDown() override;

    void StartSway(const std::vector<OutputLayout>& outputs) {
        sway_ = std::make_unique<HeadlessSway>(outputs);
    }
    // weston with one output of `width` x `height`.
    void StartWeston(int width, int height) {
        weston_ = std::make_unique<HeadlessWeston>(width, height);
    }
    // The client under test, against whichever compositor the test started.
    void StartClient(const std::vector<std::string>& argv) { client_ = Started().Start(argv); }
    // The test's pointer, at (x, y) of sway's layout.
    void PlacePointer(int x, int y);
    // The client ended by itself within `limit` with this exit code.
    ::testing::AssertionResult Ended(int code,
                                     std::chrono::milliseconds limit = std::chrono::seconds(3));
    // Places the test's pointer at 640, 512, on an output that no client
    // covers yet: it shows there (so that its absence later is a client's
    // doing).
    ::testing::AssertionResult PlaceVisiblePointer();
    // Within a few seconds, the pointer's surroundings show only `colour`:
    // the pointer is hidden over what covers it.
    ::testing::AssertionResult PointerHidden(Colour colour);
    // Kills the compositor with `signal`: the client ends at once with exit
    // code 1 and writes only `line` (with its newline) on standard error.
    ::testing::AssertionResult EndsWhenCompositorIsKilled(int signal, const std::string& line);

    std::unique_ptr<HeadlessSway> sway_;
    std::unique_ptr<HeadlessWeston> weston_;
    std::unique_ptr<VirtualPointer> pointer_;
    std::unique_ptr<Client> client_;

private:
    // The compositor the test started.
    Compositor& Started() const;
};

// The signals that end a compositor, as tests kill one, and their names in
// the tests' names.
inline const auto kKillingSignals = ::testing::Values(SIGTERM, SIGKILL);
std::string SignalName(const ::testing::TestParamInfo<int>& info);

}  // namespace velk::wayland_test
