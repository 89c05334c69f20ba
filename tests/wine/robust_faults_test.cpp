// Faults around the program: a preview host number that names no window or
// cannot be read, a pane that goes away, a host process that dies, savers
// started on top of each other, and a hundred runs in a row. After each, no
// Velk.scr process is left (the fixture checks) and the stored settings are
// as they were: only the dialog's OK writes them.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

class RobustFaults : public VelkTest {
protected:
    void SetUp() override {
        VelkTest::SetUp();
        WriteSetting("ImageDuration", REG_SZ, SzBytes("3"));
        WriteSetting("BgColor", REG_SZ, SzBytes("255"));
        WriteSetting("RandomOrder", REG_SZ, SzBytes("0"));
        stored_ = ReadSettings();
        ASSERT_TRUE(stored_.has_value());
    }

    void ExpectStoreUnchanged() const {
        const auto now = ReadSettings();
        ASSERT_TRUE(now.has_value()) << "the settings key is gone";
        ASSERT_EQ(now->size(), stored_->size()) << "values were added or removed";
        for (size_t i = 0; i < now->size(); ++i) {
            EXPECT_EQ((*now)[i].name, (*stored_)[i].name);
            EXPECT_EQ((*now)[i].type, (*stored_)[i].type) << (*now)[i].name;
            EXPECT_EQ((*now)[i].bytes, (*stored_)[i].bytes) << (*now)[i].name;
        }
        EXPECT_EQ(AppKeyLayout(), std::vector<std::string>{"subkey \\Settings"});
    }

    // Waits for the process to end by itself; false when a message box
    // showed on the way or it did not end in time.
    static ::testing::AssertionResult EndsQuietly(const Process& process, DWORD timeoutMs) {
        bool boxSeen = false;
        const bool ended = WaitUntil(
            [&] {
                boxSeen = boxSeen || MessageBoxOf(process.Id()) != nullptr;
                return !process.IsRunning();
            },
            timeoutMs, 10);
        if (boxSeen) return ::testing::AssertionFailure() << "a message box showed";
        if (!ended)
            return ::testing::AssertionFailure() << "still running after " << timeoutMs << " ms";
        return ::testing::AssertionSuccess();
    }

private:
    std::optional<std::vector<StoredValue>> stored_;
};

// A number that names no window leaves nothing to show in: the preview ends
// by itself, silently, before it shows anything.
struct NoWindowCase {
    const char* name;
    const char* number;
};

class HostNumberNamesNoWindow : public RobustFaults,
                                public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(HostNumberNamesNoWindow, PreviewEndsSilently) {
    const uintptr_t number = std::stoull(GetParam().number);
    ASSERT_FALSE(::IsWindow(reinterpret_cast<HWND>(number))) << "the number names a window here";
    Process& preview = Start(std::string("/p ") + GetParam().number);
    EXPECT_TRUE(EndsQuietly(preview, 10000));
    EXPECT_EQ(preview.WaitForExit(0), std::optional<DWORD>(0));
    ExpectStoreUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Robust, HostNumberNamesNoWindow,
                         ::testing::Values(NoWindowCase{"Zero", "0"},
                                           NoWindowCase{"Unused", "999998"},
                                           NoWindowCase{"Largest", "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host number that cannot be read is an unhandled error: reported once in
// a message box, and the program ends with the error's number when the user
// closes it.
struct UnreadableCase {
    const char* name;
    const char* arguments;
    DWORD errorNumber;
};

class UnreadableHostNumber : public RobustFaults,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableHostNumber, IsReportedThenTheProgramEnds) {
    Process& preview = Start(GetParam().arguments);
    HWND box = nullptr;
    // The wait spans the start and the report's first message box.
    ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxOf(preview.Id())) != nullptr; },
                          EmulationAllowanceMs(10000)))
        << "no error report";
    EXPECT_EQ(VisibleWindowsOf(preview.Id()).size(), 1u) << "a window besides the report";
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(preview.WaitForExit(5000), std::optional<DWORD>(GetParam().errorNumber));
    ExpectStoreUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Robust, UnreadableHostNumber,
                         ::testing::Values(UnreadableCase{"Huge", "/p 99999999999", 6},
                                           UnreadableCase{"BeyondLongRange", "/p 2147483648", 6},
                                           UnreadableCase{"Missing", "/p", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RobustFaults, PreviewEndsWhenThePaneIsDestroyed) {
    PreviewHost host = PreviewHost::Start();
    Process& preview = Start("/p " + host.PaneNumber());
    ASSERT_NE(WaitForCoverIn(host.Pane(), preview.Id()), nullptr) << "no preview in the pane";
    host.Close();
    EXPECT_TRUE(EndsQuietly(preview, 5000)) << "after the pane was destroyed";
    EXPECT_EQ(preview.WaitForExit(0), std::optional<DWORD>(0));
    ExpectStoreUnchanged();
}

TEST_F(RobustFaults, PreviewEndsWhenTheHostProcessIsKilled) {
    PreviewHost host = PreviewHost::Start();
    Process& preview = Start("/p " + host.PaneNumber());
    ASSERT_NE(WaitForCoverIn(host.Pane(), preview.Id()), nullptr) << "no preview in the pane";
    host.Kill();
    EXPECT_TRUE(EndsQuietly(preview, 5000)) << "after the host process was killed";
    ExpectStoreUnchanged();
}

// Three savers started within a second: however their start-ups interleave,
// none reports an error, each either stops at the guard straight away or
// covers the screen, and user input ends every one that runs.
TEST_F(RobustFaults, ThreeSaversStartedWithinASecond) {
    std::vector<Process*> savers;
    for (int i = 0; i < 3; ++i) {
        savers.push_back(&Start("/s"));
        ::Sleep(300);
    }
    // Let every copy get past its start-up.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Process* saver : savers) {
                if (saver->IsRunning() && VisibleWindowsOf(saver->Id()).empty()) return false;
            }
            return true;
        },
        10000))
        << "a saver neither ended nor showed its window";
    int running = 0;
    for (Process* saver : savers) {
        EXPECT_EQ(MessageBoxOf(saver->Id()), nullptr) << "a saver reported an error";
        if (saver->IsRunning()) {
            ++running;
        } else {
            EXPECT_EQ(saver->WaitForExit(0), std::optional<DWORD>(0)) << "a guard stop failed";
        }
    }
    EXPECT_GE(running, 1) << "the guard stopped every copy";
    std::printf("[ info     ] %d of 3 savers ran\n", running);

    // A key press reaches the copy in front; each one it ends uncovers the
    // next.
    const auto runningNow = [&] {
        int count = 0;
        for (Process* saver : savers)
            count += saver->IsRunning() ? 1 : 0;
        return count;
    };
    while (runningNow() > 0) {
        const int before = runningNow();
        PressKey(VK_SPACE);
        ASSERT_TRUE(WaitUntil([&] { return runningNow() < before; }, 5000))
            << "a key press ended no saver (" << before << " running)";
    }
    for (Process* saver : savers) {
        EXPECT_EQ(saver->WaitForExit(2000), std::optional<DWORD>(0)) << "a saver is left";
    }
    ExpectStoreUnchanged();
}

// A hundred savers started and dismissed by a key press, one after another:
// each opens its cover, ends on the key with exit code 0 and leaves nothing
// behind for the next.
TEST_F(RobustFaults, HundredStartAndDismissCyclesInARow) {
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 1; cycle <= 100; ++cycle) {
        Process saver = StartVelk("/s");
        const HWND cover = WaitForVisibleWindow(saver.Id());
        ASSERT_NE(cover, nullptr) << "cycle " << cycle << ": no cover";
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == cover; }, 5000))
            << "cycle " << cycle << ": the cover did not come to the front";
        PressKey(VK_SPACE);
        ASSERT_EQ(saver.WaitForExit(5000), std::optional<DWORD>(0))
            << "cycle " << cycle << ": the saver did not end on the key";
        ASSERT_TRUE(ProcessIdsNamed(kVelkExeName).empty())
            << "cycle " << cycle << ": a copy is left";
    }
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ info     ] 100 cycles in %.1f s\n", seconds);
    ExpectStoreUnchanged();
}

}  // namespace
}  // namespace velk::wine::robust
