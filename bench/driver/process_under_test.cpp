#include "process_under_test.h"

#include <psapi.h>

#include <vector>

namespace bench {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

double ToMilliseconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;  // 100 ns units
}

struct WindowSearch {
    DWORD processId;
    HWND best = nullptr;
    long bestArea = -1;
};

BOOL CALLBACK ConsiderWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    RECT rect;
    GetWindowRect(window, &rect);
    const long area = (rect.right - rect.left) * (rect.bottom - rect.top);
    if (area > search.bestArea) {
        search.best = window;
        search.bestArea = area;
    }
    return TRUE;
}

}  // namespace

bool ProcessUnderTest::Start(const std::string& program, const std::string& arguments) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    const std::string commandLine = "\"" + program + "\" " + arguments;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    process_ = std::make_unique<ScopedFile>(info.hProcess);
    thread_ = std::make_unique<ScopedFile>(info.hThread);
    processId_ = info.dwProcessId;
    if (RunningUnderWine()) unixClock_ = std::make_unique<UnixProcessClock>(program);
    return true;
}

ProcessUnderTest::~ProcessUnderTest() {
    if (process_ && !HasEnded()) Kill();
}

HWND ProcessUnderTest::FindVisibleWindow() const {
    WindowSearch search{processId_};
    EnumWindows(ConsiderWindow, reinterpret_cast<LPARAM>(&search));
    return search.best;
}

bool ProcessUnderTest::HasEnded() const { return WaitForEnd(0); }

bool ProcessUnderTest::WaitForEnd(DWORD milliseconds) const {
    return WaitForSingleObject(process_->get(), milliseconds) == WAIT_OBJECT_0;
}

void ProcessUnderTest::Kill() {
    TerminateProcess(process_->get(), 1);
    WaitForEnd(5000);
}

std::optional<double> ProcessUnderTest::CpuMilliseconds() {
    if (unixClock_) return unixClock_->Milliseconds();
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process_->get(), &created, &exited, &kernel, &user)) return std::nullopt;
    return ToMilliseconds(kernel) + ToMilliseconds(user);
}

std::optional<double> ProcessUnderTest::TotalCpuMilliseconds() {
    if (unixClock_) return unixClock_->WholeProcessMilliseconds();
    return CpuMilliseconds();
}

std::optional<MemoryFigures> ProcessUnderTest::Memory() const {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(process_->get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof(counters))) {
        return std::nullopt;
    }
    return MemoryFigures{counters.WorkingSetSize / kMiB, counters.PeakWorkingSetSize / kMiB,
                         // PagefileUsage is the commit charge, the same figure as PrivateUsage;
                         // Wine fills only the former.
                         counters.PagefileUsage / kMiB, counters.PeakPagefileUsage / kMiB};
}

GuiObjects ProcessUnderTest::Objects() const {
    return {GetGuiResources(process_->get(), GR_GDIOBJECTS),
            GetGuiResources(process_->get(), GR_USEROBJECTS)};
}

}  // namespace bench
