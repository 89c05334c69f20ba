#include "tests/wine/support/velk_test.h"

#include <algorithm>

namespace velk::wine {
namespace {

std::string IdList(const std::vector<DWORD>& ids) {
    std::string text;
    for (const DWORD id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

}  // namespace

std::vector<DWORD> Strays(const std::vector<DWORD>& running, const std::vector<DWORD>& known) {
    std::vector<DWORD> strays;
    for (const DWORD id : running) {
        if (std::find(known.begin(), known.end(), id) == known.end()) strays.push_back(id);
    }
    return strays;
}

void VelkTest::SetUp() {
    const std::vector<DWORD> left = ProcessIdsNamed(kVelkExeName);
    // Ended first, so that one test's leftover fails that test's successor
    // once, not every test after it.
    TerminateProcessesNamed(kVelkExeName);
    DeleteStoredSettings();
    DeletePolicies();
    ASSERT_TRUE(left.empty()) << "Velk.scr was running before this test began (process "
                              << IdList(left) << "): an earlier test left it";
}

void VelkTest::TearDown() {
    // Asked before anything is ended, so that a copy that should have gone by
    // itself is seen.
    std::vector<DWORD> known = adopted_;
    for (const Process& process : started_) known.push_back(process.Id());
    const std::vector<DWORD> strays = Strays(ProcessIdsNamed(kVelkExeName), known);
    EXPECT_TRUE(strays.empty()) << "a Velk.scr process that this test did not start was left "
                                   "running (process "
                                << IdList(strays) << ")";
    // Leave nothing for the next test, whatever this one's outcome.
    for (Process& process : started_) process.Terminate();
    started_.clear();
    adopted_.clear();
    TerminateProcessesNamed(kVelkExeName);
    DeleteStoredSettings();
    DeletePolicies();
}

Process& VelkTest::Start(const std::string& arguments) {
    started_.push_back(StartVelk(arguments));
    return started_.back();
}

}  // namespace velk::wine
