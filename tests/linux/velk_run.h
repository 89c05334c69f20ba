// Starting the Linux program under test, and what the tests share about it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/screen.h"

namespace velk::linux_test {

// The colours the tests draw with: the program's background, the root
// window's (drawing outside the program's window would show on it), and
// the test's own window's.
inline const Rgb kBackground{0x20, 0x40, 0x60};
inline const char* const kBackgroundOption = "#204060";
inline const Rgb kRootColor{0xFF, 0x00, 0xFF};
inline const Rgb kTestWindowColor{0x00, 0xC0, 0x00};

// Where the design puts the logo, from the window's top-left corner.
inline constexpr int kLogoLeft = 448, kLogoTop = 8;

inline std::unique_ptr<ChildProcess> StartVelk(std::vector<std::string> options) {
    options.insert(options.begin(), VELK_PROGRAM);
    return std::make_unique<ChildProcess>(options);
}

// Every photograph whose top-left corner lies within the slideshow's
// offsets from the window at (left, top); indices 1 to 9.
std::vector<int> PhotographsShown(const Capture& capture, int left, int top);

}  // namespace velk::linux_test
