// What the program leaves on the machine: a saver run, a dialog OK and a
// preview change nothing but the settings key, write no file, and load no
// network library. (The import table itself is checked with the package
// checks; the loaded modules here also cover a library loaded by name.)
//
// The files are the prefix's drive C: every file's size and time of last
// change, before and after. The registry is `reg export HKCU`, compared key
// by key.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

using win32::UniqueKernelHandle;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Path -> "size mtime" for every file below `directory`.
void ListFiles(const std::string& directory, std::map<std::string, std::string>& files) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((directory + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = directory + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            // Wine links the user's folders to the host's; not the prefix's.
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ListFiles(path, files);
            continue;
        }
        const unsigned long long size =
            (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        const unsigned long long written =
            (static_cast<unsigned long long>(found.ftLastWriteTime.dwHighDateTime) << 32) |
            found.ftLastWriteTime.dwLowDateTime;
        files[path] = std::to_string(size) + " " + std::to_string(written);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

std::map<std::string, std::string> FilesOfDriveC() {
    std::map<std::string, std::string> files;
    ListFiles("C:", files);
    return files;
}

// Lines that differ between two listings: "+ path", "- path", "~ path".
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [path, stamp] : after) {
        const auto old = before.find(path);
        if (old == before.end()) {
            out.push_back("+ " + path);
        } else if (old->second != stamp) {
            out.push_back("~ " + path);
        }
    }
    for (const auto& [path, stamp] : before) {
        if (!after.count(path)) out.push_back("- " + path);
    }
    return out;
}

// `reg export HKCU` as key path -> the key's lines. The export file lies
// beside this program, outside drive C, and goes again at once.
std::map<std::string, std::string> ExportHkcu() {
    const std::string file = TestProgramDirectory() + "\\robust_security_hkcu.reg";
    const CommandResult result = RunCommand("reg export HKCU \"" + file + "\" /y", 60000);
    std::map<std::string, std::string> keys;
    if (result.exitCode != 0) return keys;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ::DeleteFileA(file.c_str());
    // The export is UTF-16 with a byte-order mark.
    std::wstring wide(bytes.size() / 2, L'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    if (!wide.empty() && wide.front() == 0xFEFF) wide.erase(0, 1);
    std::string text(wide.size() * 3 + 1, '\0');
    text.resize(static_cast<size_t>(
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                              static_cast<int>(text.size()), nullptr, nullptr)));
    std::istringstream lines(text);
    std::string line, key;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            key = line.substr(1, line.size() - 2);
            keys[key];
        } else if (!key.empty() && !line.empty()) {
            keys[key] += line + "\n";
        }
    }
    return keys;
}

// Wine keeps system parameters that a program changes for the session only
// in this volatile key, and fills it as GUI programs start; it never reaches
// the disk and is no setting of any program.
constexpr const char* kWineSessionKey =
    "HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters";

std::vector<std::string> ChangedKeys(std::map<std::string, std::string> before,
                                     std::map<std::string, std::string> after) {
    for (auto* keys : {&before, &after}) {
        std::erase_if(*keys,
                      [](const auto& entry) { return entry.first.rfind(kWineSessionKey, 0) == 0; });
    }
    return Differences(before, after);
}

// The lines of one exported key, sorted: the export keeps the order in
// which the values were stored.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// File names of the modules loaded in a process. Of a 32-bit process the
// 32-bit modules: Wine's tool-help snapshot lists, from a 64-bit caller,
// only the 64-bit ones of a process in WOW64, so not Velk.scr's own.
std::set<std::string> ModulesOf(DWORD processId) {
    std::set<std::string> names;
    const UniqueKernelHandle process(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) return names;
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!::EnumProcessModulesEx(process.get(), modules.data(),
                                static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed,
                                LIST_MODULES_ALL)) {
        return names;
    }
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (const HMODULE module : modules) {
        char name[MAX_PATH];
        const DWORD length = ::GetModuleBaseNameA(process.get(), module, name, sizeof name);
        if (length > 0) names.insert(Lower(std::string(name, length)));
    }
    return names;
}

const char* const kNetworkLibraries[] = {
    "ws2_32.dll", "wsock32.dll",  "mswsock.dll",  "wininet.dll", "winhttp.dll",  "urlmon.dll",
    "dnsapi.dll", "iphlpapi.dll", "netapi32.dll", "mpr.dll",     "rasapi32.dll", "webio.dll",
};

class RobustSecurity : public VelkTest {};

TEST_F(RobustSecurity, RunsChangeOnlyTheSettingsKeyAndLoadNoNetworkLibrary) {
    WriteSetting("ImageDuration", REG_SZ, SzBytes("3"));
    WriteSetting("BgColor", REG_SZ, SzBytes("255"));
    WriteSetting("RandomOrder", REG_SZ, SzBytes("0"));
    // A first GUI program makes Wine fill its session keys; done here, it
    // leaves them out of the comparison's way.
    PreviewHost::Start().Close();
    const auto filesBefore = FilesOfDriveC();
    const auto keysBefore = ExportHkcu();
    ASSERT_FALSE(keysBefore.empty()) << "reg export gave nothing";
    std::set<std::string> modules;

    {
        ASSERT_TRUE(PlacePointer(kRestPoint));
        Process& saver = Start("/s");
        ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr);
        const auto loaded = ModulesOf(saver.Id());
        modules.insert(loaded.begin(), loaded.end());
        ASSERT_TRUE(DismissSaver(saver, RGB(255, 0, 0)));
    }
    {
        Process& dialog = Start("/c");
        const HWND window = WaitForVisibleWindow(dialog.Id());
        ASSERT_NE(window, nullptr);
        const auto loaded = ModulesOf(dialog.Id());
        modules.insert(loaded.begin(), loaded.end());
        ConfigDialog controls;
        ASSERT_TRUE(FindConfigControls(window, controls));
        ASSERT_TRUE(SetControlText(controls.time, "7"));
        const HWND ok = controls.ok;
        ::PostMessageA(ok, BM_CLICK, 0, 0);
        ASSERT_EQ(dialog.WaitForExit(EmulationAllowanceMs(10000)), std::optional<DWORD>(0));
    }
    {
        PreviewHost host = PreviewHost::Start();
        Process& preview = Start("/p " + host.PaneNumber());
        ASSERT_NE(WaitForCoverIn(host.Pane(), preview.Id()), nullptr);
        const auto loaded = ModulesOf(preview.Id());
        modules.insert(loaded.begin(), loaded.end());
        host.Close();
        ASSERT_TRUE(preview.WaitForExit(EmulationAllowanceMs(5000)).has_value());
    }

    const auto keysAfter = ExportHkcu();
    const auto filesAfter = FilesOfDriveC();
    EXPECT_EQ(ChangedKeys(keysBefore, keysAfter),
              std::vector<std::string>{"~ HKEY_CURRENT_USER\\Software\\TarnScreenSaver\\Settings"});
    EXPECT_EQ(SortedLines(keysAfter.at("HKEY_CURRENT_USER\\Software\\TarnScreenSaver\\Settings")),
              (std::vector<std::string>{"\"BgColor\"=\"255\"", "\"ImageDuration\"=\"7\"",
                                        "\"RandomOrder\"=\"0\""}));
    EXPECT_EQ(Differences(filesBefore, filesAfter), std::vector<std::string>{})
        << "files changed on drive C";

    ASSERT_TRUE(modules.count("velk.scr")) << "the module list is not the program's";
    for (const char* library : kNetworkLibraries) {
        EXPECT_EQ(modules.count(library), 0u) << "the program loaded " << library;
    }
    std::string all;
    for (const std::string& name : modules)
        all += name + " ";
    std::printf("[ info     ] %zu files on drive C; modules: %s\n", filesAfter.size(), all.c_str());
}

}  // namespace
}  // namespace velk::wine::robust
