// What the forms layer takes from the platform it runs on. The Win32 backend
// implements it over the real system; the test backend implements it in
// memory so that the portable code can be driven tick by tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velk::forms {

class Form;
class WindowPeer;

// A native window handle as a number. 32-bit numbers from the command line
// become handles by sign extension, as Windows converts them.
using NativeHandle = intptr_t;

struct NativeRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Window manager constants with the values the program passes.
inline constexpr int GWL_STYLE_INDEX = -16;
inline constexpr int GWL_HWNDPARENT_INDEX = -8;
inline constexpr int32_t WS_CHILD_STYLE = 0x40000000;
inline constexpr uint32_t SWP_NOZORDER_FLAG = 0x04;
inline constexpr uint32_t SWP_NOACTIVATE_FLAG = 0x10;
inline constexpr uint32_t SWP_SHOWWINDOW_FLAG = 0x40;

// How a backend that cannot end the process (the test backend) ends the
// program in ExitNow: it throws this, and the layer's error guards let it
// pass untouched.
struct ProgramEnd {
    int code;
};

// On 32-bit Windows <windows.h> defines SetWindowLongPtrA as a macro for
// SetWindowLongA; the member below keeps its own name wherever this header
// is included after it.
#pragma push_macro("SetWindowLongPtrA")
#undef SetWindowLongPtrA

class Services {
public:
    virtual ~Services() = default;

    // Process.
    virtual std::string CommandLine() = 0;  // the arguments after the program's name
    virtual bool PrevInstance() = 0;        // another copy of this program already runs
    [[noreturn]] virtual void ExitNow(int exitCode) = 0;  // no unload handlers run
    virtual int RunEventLoop() = 0;         // until QuitEventLoop; returns its code
    virtual void QuitEventLoop(int exitCode) = 0;

    // Windows: a backend object that realises a loaded form.
    virtual std::unique_ptr<WindowPeer> CreateWindowPeer(Form& form) = 0;

    // Per-user settings store: text values by application, section and key.
    virtual std::string GetSetting(std::string_view app, std::string_view section,
                                   std::string_view key, std::string_view defaultText) = 0;
    virtual void SaveSetting(std::string_view app, std::string_view section,
                             std::string_view key, std::string_view value) = 0;

    // A message box with an OK button; returns when it is closed.
    virtual void MsgBox(std::string_view text, int style, std::string_view title) = 0;

    // Pseudo-random numbers: reseed from the clock, then draws 0 <= r < 1.
    virtual void Randomize() = 0;
    virtual float Rnd() = 0;

    // The window manager calls the program makes by name.
    virtual bool IsWindow(NativeHandle window) = 0;
    virtual NativeHandle FindWindowA(const char* className, const char* windowName) = 0;
    virtual int ShowCursor(bool show) = 0;
    virtual void GetClientRect(NativeHandle window, NativeRect& rect) = 0;
    virtual int32_t GetWindowLongA(NativeHandle window, int index) = 0;
    virtual void SetWindowLongA(NativeHandle window, int index, int32_t value) = 0;
    // The pointer-sized form, for indices that hold a handle.
    virtual void SetWindowLongPtrA(NativeHandle window, int index, intptr_t value) = 0;
    virtual NativeHandle SetParent(NativeHandle child, NativeHandle newParent) = 0;
    virtual void SetWindowPos(NativeHandle window, NativeHandle insertAfter, int x, int y,
                              int width, int height, uint32_t flags) = 0;
};

#pragma pop_macro("SetWindowLongPtrA")

}  // namespace velk::forms
