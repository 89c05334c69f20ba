// Windows test support: which build's programs the tests start.
//
// The test programs are x86_64 programs; they start Velk.scr as the
// screen-saver host does, and that can be either build's file. One switch,
// the environment variable VELK_TEST_ARCH, picks it for the whole run:
//
//   unset, "x86_64"   the x86_64 Velk.scr (build/win64)
//   "i686"            the i686 Velk.scr (build/win32; build that preset first)
//
//   VELK_TEST_ARCH=i686 tools/with-wine.sh ctest --preset win64
//
// Any other value fails every test that starts a program, rather than
// quietly testing the x86_64 file. VELK_SCR=<Linux path> still names one
// Velk.scr by hand and wins over the switch (its architecture is then the
// switch's, for the tests that ask).
//
// The two build folders are compiled in (VELK_X86_64_BUILD_DIR and
// VELK_I686_BUILD_DIR in tests/wine/CMakeLists.txt; the other preset's
// folder is a cache variable there). Test helper programs, such as the
// preview host, exist in both builds, so a test can also run a 32-bit host
// as on 32-bit Windows.
//
//   Arch                       X86_64 or I686
//   SaverArch()                the architecture that VELK_TEST_ARCH names;
//                              throws on an unknown value
//   ArchName(arch)             "x86_64" or "i686", for messages and test names
//                              (GoogleTest prints an Arch parameter so too)
//   BuiltProgramPath(arch, relative)
//                              Windows path of a file of that build, given
//                              relative to its build folder, e.g.
//                              "tests/wine/preview_host.exe"; throws when the
//                              file is missing
//   EmulationAllowanceMs(ms)   a time given to Wine's work inside the saver's
//                              process: its start, its first message box, X
//                              input reaching its window. As given for x86_64,
//                              three times that for the i686 build, which qemu
//                              emulates about that much slower. Only for
//                              waits that measure the emulator, never for the
//                              program's own timing.
//   PreviewHostPath(arch)      the stand-in preview host of that build
//                              (tests/wine/preview_host.cpp)
//   ScreenshotDir()            Linux folder for the screenshots that tests
//                              keep as evidence, one per saver architecture
//                              (<build>/tests/wine/screenshots/<arch>), so the
//                              two runs keep theirs apart; made on demand
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

namespace velk::wine {

enum class Arch { X86_64, I686 };

Arch SaverArch();
const char* ArchName(Arch arch);
inline void PrintTo(Arch arch, std::ostream* out) { *out << ArchName(arch); }
std::string BuiltProgramPath(Arch arch, const std::string& relative);
DWORD EmulationAllowanceMs(DWORD milliseconds);
std::string PreviewHostPath(Arch arch);
std::string ScreenshotDir();

}  // namespace velk::wine
