// Support for the robustness tests: the settings key written and read with
// any value type, and ending a saver through real input.
//
//   WriteSetting(name, type, bytes)  stores a value of any registry type
//   SzBytes(text)                    the bytes of a REG_SZ text, NUL included
//   AppKeyLayout()                   what the program's key holds besides the
//                                    settings values: "value <name>" and
//                                    "subkey <path>" lines, sorted
//   DismissSaver(saver, background)  for a saver started with the pointer
//                                    at kRestPoint (PlacePointer): once it is
//                                    at rest there (SaverAtRest), moves the
//                                    pointer 20 pixels, and nothing else;
//                                    success when the saver then ends with
//                                    exit code 0
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/support/dialog_finder.h"
#include "tests/wine/support/preview_host.h"
#include "tests/wine/support/velk_test.h"

namespace velk::wine::robust {

inline constexpr const char* kSettingsSubkey = "Software\\TarnScreenSaver\\Settings";
inline constexpr const char* kAppSubkey = "Software\\TarnScreenSaver";

void WriteSetting(const std::string& name, DWORD type, const std::string& bytes);
std::string SzBytes(const std::string& text);
std::vector<std::string> AppKeyLayout();

::testing::AssertionResult DismissSaver(const Process& saver, COLORREF background);

}  // namespace velk::wine::robust
