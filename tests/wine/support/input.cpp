#include "tests/wine/support/input.h"

#include "tests/wine/support/builds.h"
#include "tests/wine/support/process.h"
#include "tests/wine/support/screen.h"
#include "tests/wine/support/windows.h"

namespace velk::wine {

void MovePointerTo(int x, int y) { ::SetCursorPos(x, y); }

void MovePointerBy(int dx, int dy) {
    POINT at{};
    ::GetCursorPos(&at);
    ::SetCursorPos(at.x + dx, at.y + dy);
}

void Click() {
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

void PressKey(WORD virtualKey) {
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    inputs[1].type = INPUT_KEYBOARD;
    inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

bool Xdotool(const std::string& arguments) {
    return RunLinuxCommand("/usr/bin/xdotool " + arguments);
}

bool PlacePointer(POINT point) {
    return Xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y));
}

bool InputHandled(HWND window) {
    // A thread answers a sent message when it next looks for messages; it
    // then takes the input waiting for it and handles it before it looks
    // again and answers the second.
    for (int round = 0; round < 2; ++round) {
        if (!SendAndWait(window, WM_NULL, 0, 0)) return false;
    }
    return true;
}

::testing::AssertionResult SaverAtRest(const Process& saver, POINT point, COLORREF background) {
    const HWND window = WaitForVisibleWindow(saver.Id());
    if (window == nullptr) {
        return ::testing::AssertionFailure() << "the saver shows no window";
    }
    // Visible to Windows is not yet mapped on the X server, which is where
    // the pointer's events come from: the window's colour under the pointer
    // shows that it is. The X screen's corner is the virtual screen's.
    const int x = point.x + ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = point.y + ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (!WaitUntil([&] { return ScreenPixel(x, y) == background; }, EmulationAllowanceMs(10000))) {
        return ::testing::AssertionFailure()
               << "the screen under the pointer at " << point.x << "," << point.y << " shows "
               << ScreenPixel(x, y) << ", not the background " << background;
    }
    if (!saver.IsRunning()) return ::testing::AssertionFailure() << "the saver ended by itself";
    for (const char* nudge : {"", "mousemove_relative -- 1 0", "mousemove_relative -- -1 0"}) {
        if (*nudge != '\0' && !Xdotool(nudge)) {
            return ::testing::AssertionFailure() << "xdotool could not nudge the pointer";
        }
        if (!InputHandled(window)) {
            return ::testing::AssertionFailure() << "the saver does not answer";
        }
    }
    if (!saver.IsRunning()) return ::testing::AssertionFailure() << "a nudge ended the saver";
    return ::testing::AssertionSuccess();
}

}  // namespace velk::wine
