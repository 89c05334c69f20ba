// The forms layer's services over the real system: the process, the message
// loop, the registry settings store, message boxes, the random generator
// and the window manager calls the program makes by name.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/random.h"
#include "platform/services.h"
#include "platform/win32/instance_mutex.h"

namespace velk::win32 {

class Win32Services final : public forms::Services {
public:
    Win32Services() = default;

    // True while a message box of the program is open: the windows hold
    // back their events, so that no handler runs behind an error report
    // that is about to end the program.
    bool MessageBoxOpen() const { return messageBoxesOpen_ > 0; }

    std::string CommandLine() override;
    bool PrevInstance() override { return instance_.OtherInstanceRuns(); }
    [[noreturn]] void ExitNow(int exitCode) override;
    int RunEventLoop() override;
    void QuitEventLoop(int exitCode) override;

    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;

    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultText) override;
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;

    void MsgBox(std::string_view text, int style, std::string_view title) override;

    void Randomize() override;
    float Rnd() override { return random_.Next(); }

    // user32, in user32_calls.cpp.
    bool IsWindow(forms::NativeHandle window) override;
    forms::NativeHandle FindWindowA(const char* className, const char* windowName) override;
    int ShowCursor(bool show) override;
    void GetClientRect(forms::NativeHandle window, forms::NativeRect& rect) override;
    int32_t GetWindowLongA(forms::NativeHandle window, int index) override;
    void SetWindowLongA(forms::NativeHandle window, int index, int32_t value) override;
#pragma push_macro("SetWindowLongPtrA")
#undef SetWindowLongPtrA
    void SetWindowLongPtrA(forms::NativeHandle window, int index, intptr_t value) override;
#pragma pop_macro("SetWindowLongPtrA")
    forms::NativeHandle SetParent(forms::NativeHandle child,
                                  forms::NativeHandle newParent) override;
    void SetWindowPos(forms::NativeHandle window, forms::NativeHandle insertAfter, int x, int y,
                      int width, int height, uint32_t flags) override;

private:
    InstanceMutex instance_;  // created at start, held for the whole run
    ClockSeededRandom random_;
    int messageBoxesOpen_ = 0;
};

// Handles are numbers in the forms layer; a 32-bit number has become a
// handle by sign extension before it gets here.
inline HWND ToHwnd(forms::NativeHandle handle) { return reinterpret_cast<HWND>(handle); }
inline forms::NativeHandle FromHwnd(HWND window) {
    return reinterpret_cast<forms::NativeHandle>(window);
}

}  // namespace velk::win32
