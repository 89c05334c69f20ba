#include "tests/wine/support/process.h"

#include "tests/wine/support/builds.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace velk::wine {

// Wine shows the Linux file system as drive Z:, so a build path made by
// CMake on Linux becomes a Windows path by a drive letter and backslashes.
std::string ToWindowsPath(std::string path) {
    if (!path.empty() && path.front() == '/') path.insert(0, "Z:");
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

namespace {

std::string LastErrorText(const std::string& what) {
    return what + " failed with error " + std::to_string(::GetLastError());
}

// Starts a process. Under load Wine now and then refuses a start with an
// internal error (1359) that the same call does not repeat a moment later;
// that is the test machine's hiccup, not the program's, so it gets two more
// tries. Any other refusal is final.
bool CreateProcessRetried(std::string& commandLine, BOOL inheritHandles, DWORD flags,
                          STARTUPINFOA& startup, PROCESS_INFORMATION& info) {
    for (int attempt = 1;; ++attempt) {
        info = PROCESS_INFORMATION{};
        if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles,
                             flags, nullptr, nullptr, &startup, &info)) {
            return true;
        }
        if (::GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return false;
        ::Sleep(200);
    }
}

}  // namespace

std::string VelkPath() {
    // An explicit path in the environment wins, so that a test program can be
    // pointed at another file by hand.
    char buffer[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableA("VELK_SCR", buffer, sizeof buffer);
    if (length > 0 && length < sizeof buffer) return ToWindowsPath(buffer);
    return BuiltProgramPath(SaverArch(), "platform/win32/Velk.scr");
}

Process::Process(PROCESS_INFORMATION info) : id_(info.dwProcessId), process_(info.hProcess) {
    ::CloseHandle(info.hThread);
}

Process::~Process() { Terminate(); }

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Terminate();
        id_ = other.id_;
        process_ = std::move(other.process_);
    }
    return *this;
}

bool Process::IsRunning() const {
    return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(DWORD timeoutMs) const {
    if (!process_ || ::WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process_.get(), &code);
    return code;
}

void Process::Terminate() {
    if (!IsRunning()) return;
    ::TerminateProcess(process_.get(), 1);
    ::WaitForSingleObject(process_.get(), 5000);
}

Process StartProgram(const std::string& path, const std::string& arguments) {
    std::string commandLine = "\"" + path + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessRetried(commandLine, FALSE, 0, startup, info)) {
        throw std::runtime_error(LastErrorText("CreateProcess of " + commandLine));
    }
    return Process(info);
}

Process StartVelk(const std::string& arguments) { return StartProgram(VelkPath(), arguments); }

CommandResult RunCommand(const std::string& commandLine, DWORD timeoutMs) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        throw std::runtime_error(LastErrorText("CreatePipe"));
    }
    win32::UniqueKernelHandle reader(readEnd);
    win32::UniqueKernelHandle writer(writeEnd);
    ::SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writer.get();
    startup.hStdError = writer.get();
    PROCESS_INFORMATION info{};
    std::string line = commandLine;
    if (!CreateProcessRetried(line, TRUE, CREATE_NO_WINDOW, startup, info)) {
        throw std::runtime_error(LastErrorText("CreateProcess of " + commandLine));
    }
    Process process(info);
    // Only the child may hold the write end now, so the read below ends when
    // the child does.
    writer.reset();

    CommandResult result;
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    char buffer[4096];
    for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(reader.get(), nullptr, 0, nullptr, &available, nullptr)) break;
        if (available > 0) {
            DWORD got = 0;
            if (!::ReadFile(reader.get(), buffer, sizeof buffer, &got, nullptr) || got == 0) break;
            result.output.append(buffer, got);
            continue;
        }
        if (::GetTickCount64() > deadline) break;
        if (!process.IsRunning()) {
            // Whatever the child wrote before it ended is in the pipe already.
            if (::PeekNamedPipe(reader.get(), nullptr, 0, nullptr, &available, nullptr) &&
                available > 0) {
                continue;
            }
            break;
        }
        ::Sleep(5);
    }
    const std::optional<DWORD> code = process.WaitForExit(0);
    if (code) {
        result.exitCode = *code;
    } else {
        process.Terminate();
        result.exitCode = WAIT_TIMEOUT;
    }
    std::erase(result.output, '\r');
    return result;
}

namespace {

// The last part of WINEPREFIX (a folder made afresh for each run), or
// "prefix" where it is not set.
std::string PrefixName() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA("WINEPREFIX", path, sizeof path);
    std::string name = length > 0 && length < sizeof path ? std::string(path, length) : "";
    while (!name.empty() && name.back() == '/') name.pop_back();
    name = name.substr(name.find_last_of('/') + 1);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.'; });
    return name.empty() ? "prefix" : name;
}

}  // namespace

// The two architectures' suites run side by side, each with a wine server of
// its own whose process ids start alike: the name of the run's own prefix
// folder keeps their files apart.
std::string LinuxTempPath(const std::string& stem) {
    static int made = 0;
    return "/tmp/velk-" + stem + "-" + PrefixName() + "-" +
           std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made);
}

bool RunLinuxCommand(const std::string& command, DWORD timeoutMs) {
    // Wine starts a Linux program named by its Unix path, but the handle it
    // returns neither waits for that program nor carries its exit status. So
    // the shell reports the status in a file of its own, written under a
    // temporary name and renamed, so that it is never read half written.
    // The command itself goes into a script file, run under timeout(1): a
    // stuck xdotool or import is killed at the test's bound instead of
    // outliving the test, and no quoting of the command is needed.
    const std::string base = LinuxTempPath("wine-test");
    const std::string status = base + ".status";
    const std::string script = base + ".sh";
    const std::string statusWindows = ToWindowsPath(status);
    const std::string scriptWindows = ToWindowsPath(script);
    ::DeleteFileA(statusWindows.c_str());
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(scriptWindows.c_str(), "wb"),
                                                  std::fclose);
        if (!file || std::fputs((command + "\n").c_str(), file.get()) < 0) return false;
    }
    const DWORD tenths = (timeoutMs + 99) / 100;
    const std::string seconds = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    std::string line = "/bin/sh -c \"/usr/bin/timeout -k 1 " + seconds + " /bin/sh " + script +
                       " >/dev/null 2>&1; echo $? >" + status + ".part && mv " + status +
                       ".part " + status + "; rm -f " + script + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessRetried(line, FALSE, 0, startup, info)) {
        ::DeleteFileA(scriptWindows.c_str());
        return false;
    }
    // For a Linux program Wine hands back no process handle and leaves the
    // thread handle unset, holding whatever value it had: closing that would
    // close some other handle of this test, such as the saver's process.
    std::optional<Process> shell;
    if (info.hProcess != nullptr) shell.emplace(info);

    // timeout(1) ends the command at `timeoutMs` and kills it a second
    // later; the status follows at once.
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs + 3000;
    for (;;) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(statusWindows.c_str(), "r"),
                                                  std::fclose);
        if (file) {
            char text[16] = {};
            const bool read = std::fgets(text, sizeof text, file.get()) != nullptr;
            file.reset();
            ::DeleteFileA(statusWindows.c_str());
            return read && std::string(text) == "0\n";
        }
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(10);
    }
}

std::vector<DWORD> ProcessIdsNamed(const std::string& exeName) {
    std::vector<DWORD> ids;
    const HANDLE raw = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (raw == INVALID_HANDLE_VALUE) throw std::runtime_error(LastErrorText("CreateToolhelp32Snapshot"));
    win32::UniqueKernelHandle snapshot(raw);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more;
         more = ::Process32Next(snapshot.get(), &entry)) {
        if (::lstrcmpiA(entry.szExeFile, exeName.c_str()) == 0) ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

void TerminateProcessesNamed(const std::string& exeName, DWORD timeoutMs) {
    for (const DWORD id : ProcessIdsNamed(exeName)) {
        win32::UniqueKernelHandle process(
            ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (!process) continue;
        ::TerminateProcess(process.get(), 1);
        ::WaitForSingleObject(process.get(), timeoutMs);
    }
}

}  // namespace velk::wine
