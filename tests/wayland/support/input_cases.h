// The input cases that every program under the harness must meet alike,
// the baseline client's and velk: pointer moves that keep it running or end
// it (from the first position seen, also across an output border), and the
// inputs and signals that end it at once. A test suite instantiates its
// parameterised tests with these tables.
#pragma once

#include <signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/compositor.h"
#include "support/headless_sway.h"
#include "support/virtual_pointer.h"

namespace velk::wayland_test {

inline const std::vector<OutputLayout> kOneOutput = {{1280, 1024, 0, 0, 1}};
// The second output lies right of the first and is at scale 2: the layout
// counts logical pixels.
inline const std::vector<OutputLayout> kTwoOutputs = {{1280, 1024, 0, 0, 1},
                                                      {1600, 1200, 1280, 0, 2}};

struct PointerMove {
    const char* name;
    std::vector<OutputLayout> outputs;
    int x, y;    // where the pointer is when the program starts
    int dx, dy;  // the move
    bool ends;
    friend void PrintTo(const PointerMove& move, std::ostream* out) { *out << move.name; }
};

inline std::vector<PointerMove> PointerMoveCases() {
    return {
        {"FourRightKeep", kOneOutput, 640, 512, 4, 0, false},
        {"FourDiagonallyKeep", kOneOutput, 640, 512, -4, 4, false},
        {"FiveRightEnd", kOneOutput, 640, 512, 5, 0, true},
        {"FiveUpEnd", kOneOutput, 640, 512, 0, -5, true},
        {"FourAcrossTheBorderKeep", kTwoOutputs, 1278, 500, 4, 0, false},
        {"FiveAcrossTheBorderEnd", kTwoOutputs, 1278, 500, 5, 0, true},
        {"FiveBackAcrossTheBorderEnd", kTwoOutputs, 1282, 500, -5, 0, true},
    };
}

struct Ending {
    const char* name;
    std::function<void(HeadlessSway&, VirtualPointer&, Client&)> act;
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

inline std::vector<Ending> EndingCases() {
    using Sway = HeadlessSway;
    using Pointer = VirtualPointer;
    return {
        {"Key", [](Sway& sway, Pointer&, Client&) { ASSERT_TRUE(sway.Key("space")); }},
        {"KeyHeldDown",
         [](Sway& sway, Pointer&, Client&) { ASSERT_TRUE(sway.Key("a", KeyAction::Press)); }},
        {"ModifierKey", [](Sway& sway, Pointer&, Client&) { ASSERT_TRUE(sway.Key("Shift_L")); }},
        {"Button", [](Sway&, Pointer& pointer, Client&) { pointer.Click(); }},
        {"RightButton", [](Sway&, Pointer& pointer, Client&) { pointer.Click(0x111); }},
        {"Scroll", [](Sway&, Pointer& pointer, Client&) { pointer.Scroll(); }},
        {"Sigterm", [](Sway&, Pointer&, Client& client) { client.Signal(SIGTERM); }},
        {"Sigint", [](Sway&, Pointer&, Client& client) { client.Signal(SIGINT); }},
        {"Sighup", [](Sway&, Pointer&, Client& client) { client.Signal(SIGHUP); }},
    };
}

// A case's name as GoogleTest's parameter name.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace velk::wayland_test
