// The test support's own contract where it interprets another program:
// reg.exe's output, a console command's exit code, the process list and
// the Linux commands run on the test display.
// Every Wine test that checks a stored setting or a leftover process
// stands on these.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/windows.h"

namespace velk::wine {
namespace {

class RegistrySupport : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { DeleteStoredSettings(); }
    void TearDown() override { DeleteStoredSettings(); }
};

TEST_P(RegistrySupport, RegQueryReturnsWhatRegAddStored) {
    ASSERT_TRUE(RegAdd("ImageDuration", GetParam()));
    EXPECT_EQ(RegQuery("ImageDuration"), std::optional<std::string>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, RegistrySupport,
                         ::testing::Values("7", "-32768", "16777215", "", "2.5", "two words"));

TEST_F(RegistrySupport, MissingValueAndRemovedKeyQueryAsNothing) {
    EXPECT_EQ(RegQuery("BgColor"), std::nullopt);
    ASSERT_TRUE(RegAdd("BgColor", "255"));
    ASSERT_EQ(RegQuery("BgColor"), std::optional<std::string>("255"));
    DeleteStoredSettings();
    EXPECT_EQ(RegQuery("BgColor"), std::nullopt);
}

TEST(CommandSupport, CapturesOutputAndExitCode) {
    const CommandResult result = RunCommand("cmd /c echo captured& exit 3");
    EXPECT_EQ(result.exitCode, 3u);
    EXPECT_EQ(result.output, "captured\n");
}

// The fixture's check that no saver is left stands on finding processes by
// their file name.
TEST(ProcessSupport, FindsAndEndsProcessesByName) {
    Process notepad = StartProgram("C:\\windows\\system32\\notepad.exe", "");
    const auto listed = [&] {
        const std::vector<DWORD> ids = ProcessIdsNamed("notepad.exe");
        return std::find(ids.begin(), ids.end(), notepad.Id()) != ids.end();
    };
    ASSERT_TRUE(WaitUntil(listed, 5000));
    TerminateProcessesNamed("notepad.exe");
    EXPECT_FALSE(notepad.IsRunning());
    EXPECT_TRUE(ProcessIdsNamed("notepad.exe").empty());
}

TEST(LinuxCommandSupport, WaitsForTheCommandAndReportsItsStatus) {
    const std::string marker = "/tmp/velk-support-test-" + std::to_string(::GetCurrentProcessId());
    ASSERT_TRUE(RunLinuxCommand("sleep 0.3; touch " + marker));
    EXPECT_TRUE(RunLinuxCommand("test -f " + marker + " && rm " + marker));
    EXPECT_FALSE(RunLinuxCommand("exit 3"));
    EXPECT_FALSE(RunLinuxCommand("sleep 2", 300)) << "a command past its time counts as failed";
}

}  // namespace
}  // namespace velk::wine
