/*
 * Starts the program under sway or weston and judges it from outside, by screenshots, exit status
 * and standard error. The checks of what an output shows go through Poll, which takes screenshots
 * until the cover check finds nothing wrong or the time is up. The checks of the program's end
 * need a started client_ and look at how it exited before they look at what it wrote.
 */
#include "support/saver_test.h"

#include <sys/wait.h>

#include <functional>
#include <optional>
#include <thread>

namespace velk::wayland_test {

using namespace std::chrono_literals;

namespace {

// Polls screenshots until `wrong` finds nothing wrong on one; the failure
// says what the last one showed.
::testing::AssertionResult Poll(const std::string& what,
                                const std::function<std::optional<Image>()>& grab,
                                const std::function<std::string(const Image&)>& wrong,
                                const Client* client) {
    std::string last = "no screenshot";
    if (PollUntil(
            [&] {
                const auto shot = grab();
                last = shot ? wrong(*shot) : "no screenshot";
                // A failed grab counts as not right yet and is tried again, so a screenshot that
                // fails once does not fail the test.
                return last.empty();
            },
            10s)) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << what << ": " << last;
    if (client) failure << "\nthe program's standard error:\n" << client->ErrorOutput();
    return failure;
}

}  // namespace

std::vector<std::string> SaverTest::VelkCommand(const std::vector<std::string>& options) {
    std::vector<std::string> command{VELK_PROGRAM, "--background", ColourText(kBackground)};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

void SaverTest::StartVelkOnToplevels(const std::vector<std::string>& options) {
    // env sets the variable for velk alone; the test's own environment stays as it is.
    std::vector<std::string> command{"env", "VELK_WAYLAND_SHELL=toplevel"};
    const std::vector<std::string> velk = VelkCommand(options);
    command.insert(command.end(), velk.begin(), velk.end());
    StartClient(command);
}

::testing::AssertionResult SaverTest::ShowsDesign(size_t output, const Design& design) {
    // A screenshot holds physical pixels: at scale 2, one of 1600x1200 shows 800x600 logical
    // pixels of the design.
    const int scale = sway_->Outputs()[output].scale;
    return Poll(
        HeadlessSway::OutputName(output), [&] { return sway_->Screenshot(output); },
        [&](const Image& shot) { return WrongOnDesign(shot, scale, kBackground, design); },
        client_.get());
}

::testing::AssertionResult SaverTest::ShowsBackground(size_t output) {
    return Poll(
        HeadlessSway::OutputName(output), [&] { return sway_->Screenshot(output); },
        [&](const Image& shot) { return WrongOnBackground(shot, kBackground); }, client_.get());
}

::testing::AssertionResult SaverTest::CoversAll(size_t designOutput, const Design& design) {
    // The outputs are checked one after another, each with its own 10 s, and the first that fails
    // ends the check; they need not all be right at the same moment.
    for (size_t i = 0; i < sway_->Outputs().size(); ++i) {
        auto shows = i == designOutput ? ShowsDesign(i, design) : ShowsBackground(i);
        if (!shows) return shows;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SaverTest::WestonShowsDesign(const Design& design) {
    return Poll(
        "weston's output", [&] { return weston_->Screenshot(); },
        [&](const Image& shot) { return WrongOnDesign(shot, 1, kBackground, design); },
        client_.get());
}

void SaverTest::SettleAfterCovering() {
    // The pointer's enter comes with the surface's first frame, which the
    // screenshot has shown; a little time lets the program read it before
    // the test moves on.
    std::this_thread::sleep_for(300ms);
}

::testing::AssertionResult SaverTest::EndedQuietly() {
    // The exit is checked first: what the program wrote is judged only once its end was as
    // expected.
    if (auto ended = Ended(0); !ended) return ended;
    if (!client_->ErrorOutput().empty()) {
        return ::testing::AssertionFailure()
               << "it wrote on standard error: " << client_->ErrorOutput();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SaverTest::EndsWithOneLineWhenCompositorIsKilled(int signal) {
    // The cast gives both branches one type; without a sway_ the test must have a weston_.
    Compositor& compositor = sway_ ? static_cast<Compositor&>(*sway_) : *weston_;
    if (!compositor.Kill(signal))
        return ::testing::AssertionFailure() << "the compositor still runs";
    const auto status = client_->Wait(3s);
    if (!status)
        return ::testing::AssertionFailure() << "still running 3 s after the compositor went";
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
        return ::testing::AssertionFailure() << "exit 0: the compositor's end is no success";
    }
    // Exit 0 is already ruled out, so what passes here is an exit with a non-zero code; a death by
    // signal does not count.
    if (!WIFEXITED(*status)) {
        return ::testing::AssertionFailure()
               << linux_test::DescribeStatus(*status) << ", not an exit with a code";
    }
    const std::string message = client_->ErrorOutput();
    // The first newline must be the last character: in "velk: a\nb\n" it is at 7, not 9, and with
    // no newline find gives npos, so both fail. An empty message fails on the prefix, before
    // size() - 1 could wrap.
    if (!message.starts_with("velk: ") || message.find('\n') != message.size() - 1) {
        return ::testing::AssertionFailure()
               << "it wrote \"" << message << "\", not one line that starts with \"velk: \"";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace velk::wayland_test
