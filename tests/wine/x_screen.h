// Windows test support: the whole X screen, read on the Linux side. On an X
// server with several monitors the Windows screen functions see only parts
// of it; an X screenshot shows every monitor, and whatever lies outside
// every Wine window, at once.
//
//   CaptureXScreen()   the X root window as an Image (COLORREF pixels);
//                      throws when the screenshot cannot be taken
#pragma once

#include "tests/wine/cover_support.h"

namespace velk::wine {

Image CaptureXScreen();

}  // namespace velk::wine
