#include "unix_process_clock.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "scoped_handles.h"

namespace bench {
namespace {

// The whole of a small file, or nothing. /proc files report no size, so
// read until the end.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const ScopedFile file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      0, nullptr));
    if (!file.Valid()) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Paths compare alike whatever the case and the kind of slash.
std::string Normalised(std::string path) {
    for (char& c : path) {
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return path;
}

// The program that a /proc/<pid>/cmdline belongs to. Wine puts a Windows
// program's path first. A 32-bit program on a machine that runs 32-bit code
// only through qemu's user-mode emulator keeps the command line the kernel
// gave the emulator: qemu, then Wine's 32-bit loader, then the program.
std::string ProgramOf(const std::string& commandLine) {
    std::vector<std::string> arguments;
    for (size_t at = 0; at < commandLine.size();) {
        const size_t end = commandLine.find('\0', at);
        arguments.push_back(commandLine.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (arguments.empty()) return {};
    const std::string& first = arguments.front();
    const bool emulated = first.size() >= 9 && first.compare(first.size() - 9, 9, "qemu-i386") == 0;
    if (emulated) return arguments.size() > 2 ? arguments[2] : std::string();
    return first;
}

// Field `wanted` (from 3 on) of /proc/<pid>/stat, a number.
unsigned long long StatField(const std::string& stat, int wanted) {
    // The command name in brackets may hold spaces; count fields after it.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    const char* p = stat.c_str() + close + 1;
    for (int field = 3; field < wanted && *p; ++field) {
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    return std::strtoull(p, nullptr, 10);
}

// When the process started, in clock ticks.
unsigned long long StartTime(const std::string& stat) { return StatField(stat, 22); }

// Linux reports times in /proc in ticks of 1/100 s on every architecture.
constexpr double kMillisecondsPerTick = 10.0;

template <class Visit>
void ForEachNumberedEntry(const std::string& directory, Visit visit) {
    WIN32_FIND_DATAA entry;
    const ScopedFind search(FindFirstFileA((directory + "\\*").c_str(), &entry));
    if (!search.Valid()) return;
    do {
        const std::string name = entry.cFileName;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) visit(name);
    } while (FindNextFileA(search.get(), &entry));
}

}  // namespace

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool UnixProcessClock::FindProcess() {
    const std::string wanted = Normalised(programPath_);
    unsigned long long newest = 0;
    ForEachNumberedEntry("Z:\\proc", [&](const std::string& pid) {
        const std::string directory = "Z:\\proc\\" + pid;
        const auto commandLine = ReadWholeFile(directory + "\\cmdline");
        if (!commandLine) return;
        if (Normalised(ProgramOf(*commandLine)) != wanted) return;
        const auto stat = ReadWholeFile(directory + "\\stat");
        const unsigned long long started = stat ? StartTime(*stat) : 0;
        if (started >= newest) {
            newest = started;
            procDirectory_ = directory;
        }
    });
    return !procDirectory_.empty();
}

std::optional<double> UnixProcessClock::Milliseconds() {
    if (procDirectory_.empty() && !FindProcess()) return std::nullopt;
    double nanoseconds = 0;
    bool any = false;
    ForEachNumberedEntry(procDirectory_ + "\\task", [&](const std::string& thread) {
        const auto schedstat = ReadWholeFile(procDirectory_ + "\\task\\" + thread + "\\schedstat");
        if (!schedstat) return;
        nanoseconds += std::strtod(schedstat->c_str(), nullptr);
        any = true;
    });
    if (!any) return std::nullopt;
    return nanoseconds / 1e6;
}

std::optional<double> UnixProcessClock::WholeProcessMilliseconds() {
    if (procDirectory_.empty() && !FindProcess()) return std::nullopt;
    const auto stat = ReadWholeFile(procDirectory_ + "\\stat");
    if (!stat) return std::nullopt;
    // User and system time, fields 14 and 15, include the ended threads.
    return static_cast<double>(StatField(*stat, 14) + StatField(*stat, 15)) * kMillisecondsPerTick;
}

}  // namespace bench
