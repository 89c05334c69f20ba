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
// SetUp asserts a clean start: no Velk.scr runs (one left by an earlier
// test fails this one, after it has been ended) and no settings are stored.
// TearDown first asks what is left: every Velk.scr still running must be one
// this test knows of (started with Start(), or taken in with Adopt(), such
// as the preview that a host started); any other is a copy that outlived
// what should have ended it, and fails the test. Only then does it end
// everything and remove the stored settings and the policies. A test that
// needs one of its own processes to have ended checks that itself
// (WaitForExit).
// Include the other support headers through this one.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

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
    // A Velk.scr process that the test did not start but knows of (the
    // preview a host started): it may still run when the test ends.
    void Adopt(DWORD processId) { adopted_.push_back(processId); }

private:
    std::deque<Process> started_;  // deque: references stay valid
    std::vector<DWORD> adopted_;
};

// The ids in `running` that are none of `known`: the processes left behind.
std::vector<DWORD> Strays(const std::vector<DWORD>& running, const std::vector<DWORD>& known);

}  // namespace velk::wine
