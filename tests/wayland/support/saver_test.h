// The fixture of a test of the program itself (`velk`, VELK_PROGRAM) under
// a headless compositor: it starts the program with the tests' background
// colour and checks what each output shows (support/cover_check.h).
#pragma once

#include <string>
#include <vector>

#include "support/compositor_test.h"
#include "support/cover_check.h"

namespace velk::wayland_test {

// The background the tests give the program; no picture of the design has
// large areas of it.
constexpr Colour kBackground = 0x204060;

// A duration that no test waits for: the design shows only the background
// and the logo all the while.
inline const std::vector<std::string> kNoTick = {"--duration", "60"};

class SaverTest : public CompositorTest {
protected:
    // The program's command line: VELK_PROGRAM, the background, `options`.
    static std::vector<std::string> VelkCommand(const std::vector<std::string>& options);
    void StartVelk(const std::vector<std::string>& options) { StartClient(VelkCommand(options)); }
    // The same with the fallback of fullscreen toplevels forced.
    void StartVelkOnToplevels(const std::vector<std::string>& options);

    // Within a few seconds, sway's output `output` shows `design`.
    ::testing::AssertionResult ShowsDesign(size_t output, const Design& design = {});
    // Within a few seconds, it shows only the background.
    ::testing::AssertionResult ShowsBackground(size_t output);
    // Every output covered, `design` on output `designOutput`.
    ::testing::AssertionResult CoversAll(size_t designOutput, const Design& design = {});
    // weston's one output shows `design`.
    ::testing::AssertionResult WestonShowsDesign(const Design& design = {});

    // The program has shown its cover and is ready for input: the pointer's
    // first position has reached it with the surface's first frame.
    void SettleAfterCovering();

    // The program ended with exit code 0 and wrote nothing on standard error.
    ::testing::AssertionResult EndedQuietly();
    // Kills the compositor with `signal`: the program ends with a non-zero
    // exit code and one line on standard error that starts with "velk: ".
    ::testing::AssertionResult EndsWithOneLineWhenCompositorIsKilled(int signal);
};

}  // namespace velk::wayland_test
