// The forms layer's services over the real system: the process, the message
// loop, the registry settings store and policies, message boxes, the random
// generator, the window manager's steps and the colour chooser.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/random.h"
#include "platform/services.h"
#include "platform/win32/color_chooser.h"
#include "platform/win32/dialog_libraries.h"
#include "platform/win32/instance_mutex.h"
#include "platform/win32/user32_calls.h"

namespace velk::win32 {

class Win32Services final : public forms::Process,
                            public forms::EventLoop,
                            public forms::SettingsStore,
                            public forms::PolicyStore,
                            public forms::RandomSource,
                            public forms::MessageBoxes {
public:
    Win32Services() = default;
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    // Every service, for the program.
    forms::Services Bundle() {
        return {*this, *this, *this, *this, *this, *this, windowManager_, colorChooser_};
    }

    // True while a message box of the program is open: the windows hold
    // back their events, so that no handler runs behind an error report
    // that is about to end the program.
    bool MessageBoxOpen() const { return messageBoxesOpen_ > 0; }

    // What the settings dialog loads on first use, kept to the end of the run.
    DialogLibraries& Dialogs() { return dialogs_; }

    std::string CommandLine() override;
    bool PrevInstance() override { return instance_.OtherInstanceRuns(); }
    [[noreturn]] void EndNow(int exitCode) override;

    std::unique_ptr<forms::WindowPeer> CreateWindowPeer(forms::Form& form) override;
    int Run() override;
    void Quit(int exitCode) override;

    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultText) override;
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;

    forms::PolicyValue GetPolicy(forms::PolicyScope scope, std::string_view app,
                                 std::string_view section, std::string_view key) override;

    void Randomize() override;
    float Rnd() override { return random_.Next(); }

    void ShowMessage(std::string_view text, std::string_view title,
                     forms::MessageKind kind) override;

private:
    InstanceMutex instance_;  // created at start, held for the whole run
    ClockSeededRandom random_;
    DialogLibraries dialogs_;
    Win32ColorChooser colorChooser_{dialogs_};
    Win32WindowManager windowManager_;
    int messageBoxesOpen_ = 0;
};

// Handles are numbers in the forms layer; a 32-bit number has become a
// handle by sign extension before it gets here.
inline HWND ToHwnd(forms::NativeHandle handle) { return reinterpret_cast<HWND>(handle); }
inline forms::NativeHandle FromHwnd(HWND window) {
    return reinterpret_cast<forms::NativeHandle>(window);
}

}  // namespace velk::win32
