// Windows test support: user input for the program under test.
//
//   MovePointerTo(x, y)    moves the pointer to screen coordinates
//   MovePointerBy(dx, dy)  moves it relative to where it is
//   Click()                presses and releases the left button where the
//                          pointer is
//   PressKey(virtualKey)   presses and releases one key
//
// The pointer moves through SetCursorPos, which Wine turns into a move of
// the X pointer, so the window under it gets WM_MOUSEMOVE as from a user.
// Buttons and keys go through SendInput to the window in the foreground.
// (Wine cannot start Linux programs such as xdotool from a Windows test;
// drive xdotool from the shell around the test when that is needed.)
#pragma once

#include <windows.h>

namespace velk::wine {

void MovePointerTo(int x, int y);
void MovePointerBy(int dx, int dy);
void Click();
void PressKey(WORD virtualKey);

}  // namespace velk::wine
