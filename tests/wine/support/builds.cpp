#include "tests/wine/support/builds.h"

#include <windows.h>

#include <stdexcept>

#include "tests/wine/support/process.h"

namespace velk::wine {

Arch SaverArch() {
    char value[32];
    const DWORD length = ::GetEnvironmentVariableA("VELK_TEST_ARCH", value, sizeof value);
    if (length == 0) return Arch::X86_64;
    const std::string name = length < sizeof value ? std::string(value, length) : "(too long)";
    if (name == "x86_64") return Arch::X86_64;
    if (name == "i686") return Arch::I686;
    throw std::runtime_error("VELK_TEST_ARCH is \"" + name + "\"; use x86_64 or i686");
}

const char* ArchName(Arch arch) { return arch == Arch::I686 ? "i686" : "x86_64"; }

std::string BuiltProgramPath(Arch arch, const std::string& relative) {
#if defined(VELK_X86_64_BUILD_DIR) && defined(VELK_I686_BUILD_DIR)
    const std::string unixPath =
        std::string(arch == Arch::I686 ? VELK_I686_BUILD_DIR : VELK_X86_64_BUILD_DIR) + "/" +
        relative;
    const std::string path = ToWindowsPath(unixPath);
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw std::runtime_error(unixPath + " is missing: build the " + ArchName(arch) +
                                 " preset first (win64 is x86_64, win32 is i686)");
    }
    return path;
#else
    (void)arch;
    throw std::runtime_error("this test program was built without the build folders of " +
                             relative);
#endif
}

DWORD EmulationAllowanceMs(DWORD milliseconds) {
    // Measured here: a start to the first picture takes 1.2-1.5 s emulated
    // against 0.5 s natively.
    return SaverArch() == Arch::I686 ? 3 * milliseconds : milliseconds;
}

std::string PreviewHostPath(Arch arch) {
    return BuiltProgramPath(arch, "tests/wine/preview_host.exe");
}

std::string ScreenshotDir() {
#ifdef VELK_SCREENSHOT_DIR
    const std::string dir = std::string(VELK_SCREENSHOT_DIR) + "/" + ArchName(SaverArch());
    ::CreateDirectoryA(ToWindowsPath(VELK_SCREENSHOT_DIR).c_str(), nullptr);
    ::CreateDirectoryA(ToWindowsPath(dir).c_str(), nullptr);
    return dir;
#else
    throw std::runtime_error("this test program was built without a screenshot folder");
#endif
}

}  // namespace velk::wine
