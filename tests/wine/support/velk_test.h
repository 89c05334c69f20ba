// Windows test support: the GoogleTest fixture for tests that run the real
// Velk.scr. All Wine tests share one prefix, so one registry and one
// screen: every test starts from a clean state and leaves one behind.
//
//   class MyTest : public velk::wine::VelkTest {};
//   TEST_F(MyTest, Something) {
//       Process& saver = Start("/s");          // ended again in TearDown
//       HWND window = WaitForVisibleWindow(saver.Id());
//       ...
//   }
//
// Start() starts the Velk.scr that VELK_TEST_ARCH picks, x86_64 or i686
// (builds.h); a test written once runs against both.
// SetUp ends any Velk.scr left running and removes the stored settings.
// TearDown ends every process that Start() began, checks that no Velk.scr
// process is left (a failure there is the test's), and removes the stored
// settings again. Include the other support headers through this one.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/wine/support/builds.h"
#include "tests/wine/support/input.h"
#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/screen.h"
#include "tests/wine/support/windows.h"

namespace velk::wine {

inline constexpr const char* kVelkExeName = "Velk.scr";

class VelkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts Velk.scr with this argument text; the fixture owns the process.
    Process& Start(const std::string& arguments);

private:
    std::deque<Process> started_;  // deque: references stay valid
};

}  // namespace velk::wine
