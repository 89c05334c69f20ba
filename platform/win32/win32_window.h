// The Win32 side of one loaded form: its top-level window, the decoded
// pictures of its image controls, its timers and, for a dialog, its native
// controls. Messages become the form's events; the form's changes become
// repaints, timer restarts and window changes.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/window_peer.h"
#include "platform/win32/handles.h"
#include "platform/win32/monitor_covers.h"
#include "platform/win32/native_controls.h"
#include "platform/win32/picture_surface.h"
#include "platform/win32/win32_services.h"

namespace velk::win32 {

class Win32Window final : public forms::WindowPeer {
public:
    // Creates the form's window, hidden, with its native controls. Raises
    // InvalidPropertyValue when the window cannot be created, and an
    // internal error naming the control when a control cannot be. The
    // pictures are decoded later, once the first frame is on the screen; a
    // picture that cannot be found or decoded is reported from there.
    Win32Window(forms::Form& form, Win32Services& services);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Gives the form window that a queued message is bound for (the window
    // itself or one of its controls) the first look at it, for the dialog's
    // keyboard navigation. True when the message has been handled.
    static bool PreTranslate(MSG& message);

    forms::NativeHandle Handle() const override { return FromHwnd(window_.get()); }
    void Show() override;
    void Destroy() override;

    void CaptionChanged() override;
    void BackColorChanged() override;
    void WindowStateChanged() override;
    void CoverOtherMonitors() override;
    void Repaint(const std::vector<forms::Rect>& areas) override;
    void TimerChanged(const forms::Timer& timer) override;

    forms::ControlPeer* Controls() override { return controls_.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static Win32Window* FromHandle(HWND window);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void Paint(HDC target, const RECT& area) const;
    void DecodePictures();
    void DpiChanged(int dpi, const RECT& suggested);
    void ApplyWindowState();
    void MouseDown(int16_t button, LPARAM position);
    void MouseMove(WPARAM buttons, LPARAM position);
    void TimerTick(WPARAM timerId);
    void Invalidate(const forms::Rect& area);
    void NativeWindowGone();
    float ToFormUnit(int pixels) const;
    // Input and timer events wait while the program shows a message box.
    bool EventsHeld() const { return services_.MessageBoxOpen(); }

    forms::Form& form_;
    Win32Services& services_;
    int dpi_;  // the DPI the window's twips are converted at
    PictureSurface surface_;
    UniqueHwnd window_;
    std::unique_ptr<NativeControls> controls_;  // goes before the window
    std::unique_ptr<MonitorCovers> monitorCovers_;  // saver only; go with the window
    bool backColorSet_ = false;     // a colour was written over the design's
    bool destroying_ = false;       // Destroy() is taking the window down
    bool destroyReported_ = false;  // the form knows the window is gone
    bool leftPressed_ = false;      // a left button went down on the window
};

}  // namespace velk::win32
