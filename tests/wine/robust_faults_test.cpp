// Faults around the program: savers started on top of each other, and a
// hundred runs in a row. After each, no Velk.scr process is left and the
// stored settings are as they were: only the dialog's OK writes them. (The
// preview's faults, a host number that names no window or cannot be read
// and a host that goes away, are in preview_end_test.cpp.)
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

private:
    std::optional<std::vector<StoredValue>> stored_;
};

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
        EmulationAllowanceMs(10000)))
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
        ASSERT_TRUE(WaitUntil([&] { return runningNow() < before; },
                                     EmulationAllowanceMs(5000)))
            << "a key press ended no saver (" << before << " running)";
    }
    for (Process* saver : savers) {
        EXPECT_EQ(saver->WaitForExit(EmulationAllowanceMs(2000)), std::optional<DWORD>(0))
            << "a saver is left";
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
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == cover; },
                              EmulationAllowanceMs(5000)))
            << "cycle " << cycle << ": the cover did not come to the front";
        PressKey(VK_SPACE);
        ASSERT_EQ(saver.WaitForExit(EmulationAllowanceMs(5000)), std::optional<DWORD>(0))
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
