// Windows test support: user input for the program under test.
//
//   MovePointerTo(x, y)    moves the pointer to screen coordinates
//   MovePointerBy(dx, dy)  moves it relative to where it is
//   Click()                presses and releases the left button where the
//                          pointer is
//   PressKey(virtualKey)   presses and releases one key
//   Xdotool(arguments)     runs xdotool on the test display, e.g.
//                          Xdotool("mousemove_relative 10 0"), "click 1",
//                          "key Escape"; true when it succeeded
//
// The pointer moves through SetCursorPos: Wine moves its own pointer and
// the Wine window under it gets WM_MOUSEMOVE (the X pointer that xdotool
// reports need not follow). Buttons and keys go through SendInput to the
// window in the foreground. xdotool's input goes through the X server
// instead, as a user's would.
#pragma once

#include <windows.h>

#include <string>

namespace velk::wine {

void MovePointerTo(int x, int y);
void MovePointerBy(int dx, int dy);
void Click();
void PressKey(WORD virtualKey);
bool Xdotool(const std::string& arguments);

}  // namespace velk::wine
