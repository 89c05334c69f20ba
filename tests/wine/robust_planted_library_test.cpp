// A saver run straight from a download folder: libraries planted beside
// Velk.scr under the names of those it loads while it runs (its own
// picture decoder, common controls, colour chooser and COM, and what those
// pull in by name) are never loaded, and the program runs as it should.
//
// Each planted library is the marker DLL, which leaves "<name>.loaded"
// beside itself when a process loads it. Wine prefers its own copy of a
// system library to one found beside a program, where Windows takes the
// one beside it; the test makes Wine search as Windows does for these names
// (native first), so a library looked for beside the program would be found
// there.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/robust_support.h"

namespace velk::wine::robust {
namespace {

// What the program loads after its start, seen in a saver run, a dialog
// run with the colour chooser open, and a preview. The libraries that
// Windows loads before the program's first instruction (its imports and
// theirs) are the system's own business and are not planted.
const char* const kPlantedNames[] = {
    // Loaded by name by the program.
    "ole32.dll", "windowscodecs.dll", "comctl32.dll", "comdlg32.dll",
    // Pulled in by those.
    "combase.dll", "rpcrt4.dll", "oleaut32.dll", "propsys.dll", "shcore.dll", "shlwapi.dll",
    "msimg32.dll", "shell32.dll", "compstui.dll", "winspool.drv",
};

std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

constexpr COLORREF kBackground = RGB(64, 64, 64);

class RobustPlantedLibraries : public VelkTest {
protected:
    void SetUp() override {
        VelkTest::SetUp();
        folder_ = TestProgramDirectory() + "\\planted." + std::to_string(::GetCurrentProcessId());
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
        program_ = folder_ + "\\Velk.scr";
        ASSERT_TRUE(::CopyFileA(VelkPath().c_str(), program_.c_str(), TRUE));
        // The marker of the saver's own architecture: a 32-bit process would
        // pass over a 64-bit library of a planted name, and so prove nothing.
        const std::string marker = BuiltProgramPath(SaverArch(), "tests/wine/planted_marker.dll");
        std::string overrides;
        for (const char* name : kPlantedNames) {
            ASSERT_TRUE(::CopyFileA(marker.c_str(), (folder_ + "\\" + name).c_str(), TRUE)) << name;
            std::string module = name;
            if (module.ends_with(".dll")) module.resize(module.size() - 4);
            overrides += (overrides.empty() ? "" : ",") + module;
        }
        char previous[4096];
        const DWORD length = ::GetEnvironmentVariableA("WINEDLLOVERRIDES", previous, sizeof previous);
        if (length > 0 && length < sizeof previous) previous_ = std::string(previous, length);
        const std::string combined = previous_.empty() ? overrides + "=n,b"
                                                       : previous_ + ";" + overrides + "=n,b";
        ::SetEnvironmentVariableA("WINEDLLOVERRIDES", combined.c_str());
        WriteSetting("ImageDuration", REG_SZ, SzBytes("1"));
        WriteSetting("BgColor", REG_SZ, SzBytes(std::to_string(kBackground)));
        WriteSetting("RandomOrder", REG_SZ, SzBytes("0"));
    }

    void TearDown() override {
        ::SetEnvironmentVariableA("WINEDLLOVERRIDES", previous_.empty() ? nullptr : previous_.c_str());
        VelkTest::TearDown();
        for (const std::string& name : FilesIn(folder_, "*")) {
            if (name != "." && name != "..") ::DeleteFileA((folder_ + "\\" + name).c_str());
        }
        ::RemoveDirectoryA(folder_.c_str());
    }

    std::vector<std::string> Markers() const { return FilesIn(folder_, "*.loaded"); }

    std::string folder_;
    std::string program_;
    std::string previous_;
};

// A photograph on the background: the pictures have been decoded.
bool PhotographShows() {
    const Screenshot shot = Screenshot::Capture();
    int other = 0;
    for (int y = 50; y < 650 && y < shot.Height(); y += 2) {
        for (int x = 50; x < 800 && x < shot.Width(); x += 2) {
            if (shot.At(x, y) != kBackground) ++other;
        }
    }
    return other > 1000;
}

HWND VisibleWindowOf(DWORD processId, const char* caption) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const HWND window = ::FindWindowA(nullptr, caption);
            DWORD owner = 0;
            if (window != nullptr) ::GetWindowThreadProcessId(window, &owner);
            found = owner == processId && ::IsWindowVisible(window) ? window : nullptr;
            return found != nullptr;
        },
        EmulationAllowanceMs(10000));
    return found;
}

// The marker leaves its mark when a process of the saver's architecture
// loads it (here under a name that no system library has): otherwise an
// empty list of marks below would prove nothing. Marker and loader come from
// the saver's own build, so the i686 run checks the 32-bit marker in a
// 32-bit process, and the x86_64 run the 64-bit one.
TEST_F(RobustPlantedLibraries, TheMarkerOfTheSaversArchitectureShowsALoad) {
    const std::string path = folder_ + "\\velk-marker-check.dll";
    ASSERT_TRUE(::CopyFileA(BuiltProgramPath(SaverArch(), "tests/wine/planted_marker.dll").c_str(),
                            path.c_str(), TRUE));
    Process loader = StartProgram(
        BuiltProgramPath(SaverArch(), "tests/wine/planted_loader.exe"), "\"" + path + "\"");
    // A start of a program of the saver's architecture: emulated for i686.
    EXPECT_EQ(loader.WaitForExit(EmulationAllowanceMs(10000)), std::optional<DWORD>(0))
        << "the " << ArchName(SaverArch()) << " loader could not load the marker";
    EXPECT_EQ(Markers(), std::vector<std::string>{"velk-marker-check.dll.loaded"});
}

TEST_F(RobustPlantedLibraries, NoneIsLoadedAndTheProgramRunsAsUsual) {
    {
        ASSERT_TRUE(PlacePointer(kRestPoint));
        Process saver = StartProgram(program_, "/s");
        ASSERT_NE(WaitForVisibleWindow(saver.Id()), nullptr);
        EXPECT_TRUE(WaitUntil(PhotographShows, EmulationAllowanceMs(10000)))
            << "no photograph on the screen";
        EXPECT_TRUE(DismissSaver(saver, kBackground));
    }
    {
        Process dialog = StartProgram(program_, "/c");
        const HWND window = WaitForVisibleWindow(dialog.Id());
        ASSERT_NE(window, nullptr);
        const HWND color = ButtonCaptioned(window, "...");
        ASSERT_NE(color, nullptr);
        ::PostMessageA(color, BM_CLICK, 0, 0);
        const HWND chooser = VisibleWindowOf(dialog.Id(), "Color");
        ASSERT_NE(chooser, nullptr) << "the colour chooser did not open";
        ::PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(chooser); }, EmulationAllowanceMs(5000)));
        const HWND ok = ButtonCaptioned(window, "OK");
        ASSERT_NE(ok, nullptr);
        ::PostMessageA(ok, BM_CLICK, 0, 0);
        EXPECT_EQ(dialog.WaitForExit(EmulationAllowanceMs(10000)), std::optional<DWORD>(0));
    }
    {
        PreviewHost host = PreviewHost::Start();
        Process preview = StartProgram(program_, "/p " + host.PaneNumber());
        ASSERT_NE(WaitForCoverIn(host.Pane(), preview.Id()), nullptr);
        ::Sleep(EmulationAllowanceMs(1500));  // past the decoding and a first tick
        host.Close();
        EXPECT_EQ(preview.WaitForExit(EmulationAllowanceMs(5000)), std::optional<DWORD>(0));
    }
    EXPECT_EQ(Markers(), std::vector<std::string>{}) << "a planted library was loaded";
}

}  // namespace
}  // namespace velk::wine::robust
