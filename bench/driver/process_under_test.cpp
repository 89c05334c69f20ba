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

bool ProcessUnderTest::Start(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info_) != FALSE;
}

ProcessUnderTest::~ProcessUnderTest() {
    if (info_.hProcess) {
        if (!HasEnded()) Kill();
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
}

HWND ProcessUnderTest::FindVisibleWindow() const {
    WindowSearch search{info_.dwProcessId};
    EnumWindows(ConsiderWindow, reinterpret_cast<LPARAM>(&search));
    return search.best;
}

bool ProcessUnderTest::HasEnded() const { return WaitForEnd(0); }

bool ProcessUnderTest::WaitForEnd(DWORD milliseconds) const {
    return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

void ProcessUnderTest::Kill() {
    TerminateProcess(info_.hProcess, 1);
    WaitForEnd(5000);
}

double ProcessUnderTest::CpuMilliseconds() const {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(info_.hProcess, &created, &exited, &kernel, &user)) return 0;
    return ToMilliseconds(kernel) + ToMilliseconds(user);
}

std::optional<MemoryFigures> ProcessUnderTest::Memory() const {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(info_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof(counters))) {
        return std::nullopt;
    }
    return MemoryFigures{counters.WorkingSetSize / kMiB, counters.PeakWorkingSetSize / kMiB,
                         // PagefileUsage is the commit charge, the same figure as PrivateUsage;
                         // Wine fills only the former.
                         counters.PagefileUsage / kMiB, counters.PeakPagefileUsage / kMiB};
}

GuiObjects ProcessUnderTest::Objects() const {
    return {GetGuiResources(info_.hProcess, GR_GDIOBJECTS),
            GetGuiResources(info_.hProcess, GR_USEROBJECTS)};
}

}  // namespace bench
