#include "tests/wine/support/input.h"

#include "tests/wine/support/process.h"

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

}  // namespace velk::wine
