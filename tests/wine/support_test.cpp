// The test support's own contract where it interprets another program:
// what reg.exe stores as the registry reader reads it, a console command's
// exit code, the process list and the Linux commands run on the test
// display.
// Every Wine test that checks a stored setting or a leftover process
// stands on these.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/velk_test.h"
#include "tests/wine/support/windows.h"

namespace velk::wine {
namespace {

class RegistrySupport : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { DeleteStoredSettings(); }
    void TearDown() override { DeleteStoredSettings(); }
};

TEST_P(RegistrySupport, StoredTextIsWhatRegAddStored) {
    ASSERT_TRUE(RegAdd("ImageDuration", GetParam()));
    EXPECT_EQ(StoredText("ImageDuration"), std::optional<std::string>(GetParam()));
    EXPECT_EQ(StoredTexts(), (StoredSettings{{"ImageDuration", GetParam()}}));
}

INSTANTIATE_TEST_SUITE_P(Texts, RegistrySupport,
                         ::testing::Values("7", "-32768", "16777215", "", "2.5", "two words"));

TEST_F(RegistrySupport, MissingValueAndRemovedKeyReadAsNothing) {
    EXPECT_EQ(StoredText("BgColor"), std::nullopt);
    ASSERT_TRUE(RegAdd("BgColor", "255"));
    ASSERT_EQ(StoredText("BgColor"), std::optional<std::string>("255"));
    EXPECT_EQ(StoredText("ImageDuration"), std::nullopt);
    DeleteStoredSettings();
    EXPECT_EQ(StoredText("BgColor"), std::nullopt);
    EXPECT_EQ(ReadSettings(), std::nullopt);
}

// A value of another type is not a text the program could have stored.
TEST_F(RegistrySupport, AValueThatIsNotATextIsReported) {
    ASSERT_EQ(RunCommand("reg add \"" + std::string(kSettingsKey) +
                         "\" /v BgColor /t REG_DWORD /d 255 /f")
                  .exitCode,
              0u);
    EXPECT_NONFATAL_FAILURE(StoredTexts(), "is not REG_SZ");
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
    const std::string marker = LinuxTempPath("support-test");
    ASSERT_TRUE(RunLinuxCommand("sleep 0.3; touch " + marker));
    EXPECT_TRUE(RunLinuxCommand("test -f " + marker + " && rm " + marker));
    EXPECT_FALSE(RunLinuxCommand("exit 3"));
    EXPECT_FALSE(RunLinuxCommand("sleep 2", 300)) << "a command past its time counts as failed";
}

// A command past its time is killed, not left to outlive the test.
TEST(LinuxCommandSupport, EndsACommandPastItsTime) {
    const std::string marker = LinuxTempPath("support-late");
    EXPECT_FALSE(RunLinuxCommand("sleep 2; touch " + marker, 300));
    ::Sleep(3000);
    EXPECT_FALSE(RunLinuxCommand("test -e " + marker)) << "the command ran on after its time";
    RunLinuxCommand("rm -f " + marker);
}

// The shared fixture's checks, run on a fixture of their own: a Velk.scr
// that the test did not start fails its TearDown, found before the
// fixture ends anything; one running when a test begins fails its SetUp.
class FixtureProbe : public VelkTest {
public:
    void TestBody() override {}
    using VelkTest::Adopt;
    using VelkTest::SetUp;
    using VelkTest::Start;
    using VelkTest::TearDown;
};

// The failures that `step` reports, kept from the running test.
template <typename Step>
std::vector<std::string> FailuresOf(Step step) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
            &results);
        step();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        if (results.GetTestPartResult(i).failed()) {
            messages.emplace_back(results.GetTestPartResult(i).message());
        }
    }
    return messages;
}

class FixtureSupport : public ::testing::Test {
protected:
    void TearDown() override { TerminateProcessesNamed(kVelkExeName); }
};

TEST_F(FixtureSupport, TearDownFailsOnACopyTheTestDidNotStartOrAdopt) {
    FixtureProbe probe;
    probe.SetUp();
    Process& own = probe.Start("/c");
    Process stray = StartVelk("/c");
    ASSERT_NE(WaitForVisibleWindow(stray.Id()), nullptr);
    ASSERT_NE(WaitForVisibleWindow(own.Id()), nullptr);
    const std::vector<std::string> failures = FailuresOf([&] { probe.TearDown(); });
    ASSERT_EQ(failures.size(), 1u) << "the stray copy went unreported";
    EXPECT_NE(failures.front().find(std::to_string(stray.Id())), std::string::npos)
        << failures.front();
    EXPECT_FALSE(stray.IsRunning()) << "TearDown did not end what it found";
}

TEST_F(FixtureSupport, TearDownAcceptsWhatTheTestStartedOrAdopted) {
    FixtureProbe probe;
    probe.SetUp();
    Process& own = probe.Start("/c");
    Process adopted = StartVelk("/c");
    probe.Adopt(adopted.Id());
    ASSERT_NE(WaitForVisibleWindow(adopted.Id()), nullptr);
    ASSERT_NE(WaitForVisibleWindow(own.Id()), nullptr);
    EXPECT_EQ(FailuresOf([&] { probe.TearDown(); }), std::vector<std::string>{});
    EXPECT_FALSE(own.IsRunning());
    EXPECT_FALSE(adopted.IsRunning());
}

TEST_F(FixtureSupport, SetUpFailsWhenACopyRunsAlready) {
    Process left = StartVelk("/c");
    ASSERT_NE(WaitForVisibleWindow(left.Id()), nullptr);
    FixtureProbe probe;
    const std::vector<std::string> failures = FailuresOf([&] { probe.SetUp(); });
    ASSERT_EQ(failures.size(), 1u) << "a copy left by an earlier test went unreported";
    EXPECT_NE(failures.front().find(std::to_string(left.Id())), std::string::npos)
        << failures.front();
    EXPECT_FALSE(left.IsRunning());
}

// The switch that picks the saver's build: a value it does not know must
// stop the run, not quietly test the x86_64 file.
struct ArchSwitchCase {
    const char* name;
    const char* value;  // nullptr: unset
    std::optional<Arch> arch;
};

void PrintTo(const ArchSwitchCase& c, std::ostream* out) { *out << c.name; }

class ArchSwitch : public ::testing::TestWithParam<ArchSwitchCase> {
protected:
    void SetUp() override {
        char value[32];
        const DWORD length = ::GetEnvironmentVariableA("VELK_TEST_ARCH", value, sizeof value);
        if (length > 0 && length < sizeof value) saved_ = std::string(value, length);
    }
    void TearDown() override {
        ::SetEnvironmentVariableA("VELK_TEST_ARCH", saved_ ? saved_->c_str() : nullptr);
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(ArchSwitch, NamesTheSaverArchitecture) {
    ASSERT_TRUE(::SetEnvironmentVariableA("VELK_TEST_ARCH", GetParam().value));
    if (GetParam().arch) {
        EXPECT_EQ(SaverArch(), *GetParam().arch);
    } else {
        EXPECT_THROW(SaverArch(), std::runtime_error);
        EXPECT_THROW(VelkPath(), std::runtime_error);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ArchSwitch,
                         ::testing::Values(ArchSwitchCase{"Unset", nullptr, Arch::X86_64},
                                           ArchSwitchCase{"X86_64", "x86_64", Arch::X86_64},
                                           ArchSwitchCase{"I686", "i686", Arch::I686},
                                           ArchSwitchCase{"UpperCase", "I686", std::nullopt},
                                           ArchSwitchCase{"PresetName", "win32", std::nullopt}),
                         [](const ::testing::TestParamInfo<ArchSwitchCase>& info) {
                             return std::string(info.param.name);
                         });

// What the switch picked is what runs: the Velk.scr started is a process of
// that architecture (a 32-bit one runs in WOW64 beside these tests).
class ChosenSaver : public VelkTest {};

TEST_F(ChosenSaver, RunsAsAProcessOfTheChosenArchitecture) {
    Process& saver = Start("/c");
    ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr);
    BOOL wow64 = FALSE;
    ASSERT_TRUE(::IsWow64Process(saver.Handle(), &wow64));
    EXPECT_EQ(wow64 != FALSE, SaverArch() == Arch::I686) << "the test asked for "
                                                         << ArchName(SaverArch());
}

}  // namespace
}  // namespace velk::wine
