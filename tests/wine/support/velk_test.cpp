#include "tests/wine/support/velk_test.h"

namespace velk::wine {

void VelkTest::SetUp() {
    TerminateProcessesNamed(kVelkExeName);
    DeleteStoredSettings();
}

void VelkTest::TearDown() {
    for (Process& process : started_) process.Terminate();
    started_.clear();
    EXPECT_TRUE(ProcessIdsNamed(kVelkExeName).empty()) << "a Velk.scr process was left running";
    // Leave nothing for the next test, whatever this one's outcome.
    TerminateProcessesNamed(kVelkExeName);
    DeleteStoredSettings();
}

Process& VelkTest::Start(const std::string& arguments) {
    started_.push_back(StartVelk(arguments));
    return started_.back();
}

}  // namespace velk::wine
