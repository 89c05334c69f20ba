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
// The saver's first mouse event only records where the pointer is, and each
// later move is measured from the position recorded last. A test of input
// therefore starts the saver with the pointer at rest and waits until that
// position is the saver's before it sends the input under test:
//
//   kRestPoint             where the pointer rests: away from the logo and
//                          from every place a photograph can take, so the
//                          saver shows its background colour there
//   PlacePointer(point)    moves the X pointer there (xdotool; X screen
//                          coordinates), before the saver starts
//   SaverAtRest(saver, point, background)
//                          returns once the saver's window is on the X
//                          screen under the pointer (the pixel there shows
//                          `background`), then nudges the pointer one pixel
//                          to the right and back. The window's first event
//                          (at `point`, queued when the window was shown)
//                          and the two nudges are then ahead of any later
//                          input in the saver's queue; in whatever order the
//                          first event comes among them, and even when it
//                          never comes, the recorded position ends at
//                          `point`, with no sleep to guess how long that
//                          takes. Each move is handled (InputHandled) before
//                          the next is sent: Windows merges mouse moves that
//                          wait in a queue into the last one, and an emulated
//                          saver may still have them all waiting.
//   InputHandled(window)   true once the thread of `window` has taken every
//                          input that reached its queue before the call and
//                          handled it: two messages sent to it in turn are
//                          answered, and between them the thread has taken
//                          the input, which comes before anything it would
//                          make itself (timers, paints)
// The pointer moves through SetCursorPos: Wine moves its own pointer and
// the Wine window under it gets WM_MOUSEMOVE (the X pointer that xdotool
// reports need not follow). Buttons and keys go through SendInput to the
// window in the foreground. xdotool's input goes through the X server
// instead, as a user's would.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace velk::wine {

class Process;

inline constexpr POINT kRestPoint{1000, 800};

void MovePointerTo(int x, int y);
void MovePointerBy(int dx, int dy);
void Click();
void PressKey(WORD virtualKey);
bool Xdotool(const std::string& arguments);
bool PlacePointer(POINT point);
bool InputHandled(HWND window);
::testing::AssertionResult SaverAtRest(const Process& saver, POINT point, COLORREF background);

}  // namespace velk::wine
