/*
 * Carries the forms layer's service calls out through Win32, handing settings and policies on to
 * the registry functions. Run pumps the calling thread's messages until the WM_QUIT posted by
 * Quit, whose exit code it returns, so both belong on one thread. ShowMessage keeps the count that
 * windows check before raising input and timer events.
 */
#include <windows.h>

#include "platform/win32/win32_services.h"

#include <cstdlib>

#include "platform/win32/command_line.h"
#include "platform/win32/registry_policies.h"
#include "platform/win32/registry_settings.h"
#include "platform/win32/win32_window.h"

namespace velk::win32 {

std::string Win32Services::CommandLine() {
    return std::string(ArgumentsAfterProgramName(::GetCommandLineA()));
}

// Stack objects are not unwound, so their destructors do not run.
void Win32Services::EndNow(int exitCode) { ::ExitProcess(static_cast<UINT>(exitCode)); }

int Win32Services::Run() {
    MSG message{};
    for (;;) {
        const BOOL result = ::GetMessageA(&message, nullptr, 0, 0);
        if (result == 0) return static_cast<int>(message.wParam);  // WM_QUIT
        // An error is -1, which a plain nonzero test would take for a message.
        if (result == -1) return EXIT_FAILURE;
        // A message handled here must not be dispatched a second time.
        if (Win32Window::PreTranslate(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

void Win32Services::Quit(int exitCode) { ::PostQuitMessage(exitCode); }

std::unique_ptr<forms::WindowPeer> Win32Services::CreateWindowPeer(forms::Form& form) {
    // The window keeps a reference to this object, which must outlive it.
    return std::make_unique<Win32Window>(form, *this);
}

std::string Win32Services::GetSetting(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view defaultText) {
    return ReadSetting(app, section, key, defaultText);
}

void Win32Services::SaveSetting(std::string_view app, std::string_view section,
                                std::string_view key, std::string_view value) {
    WriteSetting(app, section, key, value);
}

forms::PolicyValue Win32Services::GetPolicy(forms::PolicyScope scope, std::string_view app,
                                            std::string_view section, std::string_view key) {
    return ReadPolicy(scope, app, section, key);
}

void Win32Services::ShowMessage(std::string_view text, std::string_view title,
                                forms::MessageKind kind) {
    const UINT style = kind == forms::MessageKind::Error ? MB_OK | MB_ICONERROR : MB_OK;
    // MessageBoxA runs its own message loop, so windows still receive messages meanwhile. A count
    // stays right when boxes nest: 1, 2, 1, 0.
    ++messageBoxesOpen_;
    ::MessageBoxA(::GetActiveWindow(), std::string(text).c_str(), std::string(title).c_str(),
                  style);
    --messageBoxesOpen_;
}

void Win32Services::Randomize() {
    LARGE_INTEGER ticks{};
    ::QueryPerformanceCounter(&ticks);
    random_.Reseed(static_cast<uint64_t>(ticks.QuadPart));
}

}  // namespace velk::win32
