#include <windows.h>

#include "platform/win32/win32_window.h"

#include <utility>

#include "platform/win32/form_window.h"
#include "platform/win32/rect_conversion.h"
#include "platform/win32/units.h"
#include "platform/win32/window_class.h"

namespace velk::win32 {
namespace {

// The one-shot timer that decodes the pictures. The form's timers are
// numbered by their places in the design, far below this.
constexpr UINT_PTR kDecodeTimerId = 0xDEC0;

int16_t ShiftState() {
    int16_t shift = 0;
    if (::GetKeyState(VK_SHIFT) < 0) shift |= forms::kShiftMask;
    if (::GetKeyState(VK_CONTROL) < 0) shift |= forms::kCtrlMask;
    if (::GetKeyState(VK_MENU) < 0) shift |= forms::kAltMask;
    return shift;
}

int16_t MouseButtons(WPARAM keys) {
    int16_t buttons = 0;
    if (keys & MK_LBUTTON) buttons |= forms::kLeftButton;
    if (keys & MK_RBUTTON) buttons |= forms::kRightButton;
    if (keys & MK_MBUTTON) buttons |= forms::kMiddleButton;
    return buttons;
}

// The form's background: the dialog colour of the system until the program
// writes a colour of its own; painting uses the low 24 bits (0x00BBGGRR).
COLORREF BackgroundOf(const forms::Form& form, bool colorWritten) {
    if (form.Design().systemBackColor && !colorWritten) return ::GetSysColor(COLOR_BTNFACE);
    return static_cast<COLORREF>(form.BackColor()) & 0x00FFFFFF;
}

int PositionX(LPARAM position) { return static_cast<short>(LOWORD(position)); }
int PositionY(LPARAM position) { return static_cast<short>(HIWORD(position)); }

}  // namespace

Win32Window::Win32Window(forms::Form& form, Win32Services& services)
    : form_(form),
      services_(services),
      dpi_(ScreenDpi()),
      surface_(form) {
    HWND window = CreateFormWindow(form.Design(), form.Caption(), &WindowProc, this, dpi_);
    try {
        if (NativeControls::Needed(form.Design())) {
            controls_ = std::make_unique<NativeControls>(form, window, dpi_, services_.Dialogs());
        }
    } catch (...) {
        LetGoOfWindow(window);
        throw;
    }
}

Win32Window::~Win32Window() {
    // The window may outlive this object only by the moment it takes to
    // destroy it; its last messages must not reach a half-destroyed peer.
    if (window_) LetGoOfWindow(window_.get());
}

Win32Window* Win32Window::FromHandle(HWND window) {
    if (!IsFormWindow(window)) return nullptr;
    if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) return nullptr;
    return StoredWindowOwner<Win32Window>(window);
}

bool Win32Window::PreTranslate(MSG& message) {
    HWND desktop = ::GetDesktopWindow();
    for (HWND window = message.hwnd; window != nullptr && window != desktop;
         window = ::GetAncestor(window, GA_PARENT)) {
        if (Win32Window* self = FromHandle(window)) {
            return self->controls_ && self->controls_->PreTranslateMessage(message);
        }
    }
    return false;
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    auto* self = WindowOwner<Win32Window>(window, message, lParam);
    if (self == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCCREATE) self->window_.reset(window);
    // No exception may cross the system's code that called this procedure.
    // The form reports its handlers' errors itself; anything else found
    // here (a picture that does not decode, memory running out) is
    // reported the same way and ends the program.
    LRESULT result = 0;
    self->form_.ProgramRuntime().Guard(
        [&] { result = self->HandleMessage(window, message, wParam, lParam); });
    return result;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (controls_) {
        if (const auto result = controls_->HandleParentMessage(message, wParam, lParam)) {
            return *result;
        }
    }
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC target = ::BeginPaint(window, &paint);
        if (target != nullptr) Paint(target, paint.rcPaint);
        ::EndPaint(window, &paint);
        // The pictures decode once the first frame is on the screen: the
        // timer fires when the window has been idle for a moment, which is
        // when the system puts a frame on the screen.
        if (surface_.DecodeDue()) {
            ::SetTimer(window, kDecodeTimerId, USER_TIMER_MINIMUM, nullptr);
        }
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        ::GetClientRect(window, &client);
        Paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole update area
    case WM_TIMER:
        if (wParam == kDecodeTimerId) {
            DecodePictures();
        } else {
            TimerTick(wParam);
        }
        return 0;
    case WM_LBUTTONDOWN:
        leftPressed_ = true;
        MouseDown(forms::kLeftButton, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        MouseDown(forms::kRightButton, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        MouseDown(forms::kMiddleButton, lParam);
        return 0;
    case WM_XBUTTONDOWN:
        MouseDown(0, lParam);  // the forms' button codes have none for these
        return TRUE;
    case WM_LBUTTONUP:
        if (std::exchange(leftPressed_, false) && !EventsHeld()) form_.RaiseClick();
        return 0;
    case WM_LBUTTONDBLCLK:
        leftPressed_ = false;  // the release that follows is no click of its own
        if (!EventsHeld()) form_.RaiseDblClick();
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(wParam, lParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!EventsHeld()) form_.RaiseKeyDown(static_cast<int16_t>(wParam), ShiftState());
        // System keys (Alt+F4, Alt+Space) keep their usual meaning.
        if (message == WM_KEYDOWN || !window_) return 0;
        break;
    case WM_CHAR:
        if (!EventsHeld()) form_.RaiseKeyPress(static_cast<int16_t>(wParam & 0xFFFF));
        return 0;
    case WM_SIZE:
        form_.RaiseResize();
        return 0;
    case WM_GETDPISCALEDSIZE:
        // Asked before WM_DPICHANGED for the window's size at the new DPI,
        // on which the suggested rectangle is built. Scaling the whole
        // window would miss the design's client area by the frame's rounding.
        if (form_.Design().unit == forms::Unit::Twip) {
            *reinterpret_cast<SIZE*>(lParam) =
                DesignWindowSize(form_.Design(),
                                 static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE)),
                                 static_cast<int>(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DPICHANGED:
        DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // The form decides; the window goes only when the form unloads.
        form_.RaiseCloseRequest();
        return 0;
    case WM_DISPLAYCHANGE:
        if (monitorCovers_) {
            CoverPrimaryScreen(window);
            monitorCovers_->Follow();
        }
        break;
    case WM_DESTROY:
        monitorCovers_.reset();
        NativeWindowGone();
        break;
    case WM_NCDESTROY:
        // A preview host that dies takes its pane with it, and this window
        // then gets WM_NCDESTROY alone on some systems.
        LetGoOfWindow(window);
        window_.release();
        NativeWindowGone();
        break;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// Each image that shows its picture now is painted again.
void Win32Window::DecodePictures() {
    ::KillTimer(window_.get(), kDecodeTimerId);
    Repaint(surface_.Decode());
}

void Win32Window::NativeWindowGone() {
    if (destroying_ || destroyReported_) return;
    destroyReported_ = true;
    form_.NativeWindowDestroyed();
}

void Win32Window::Show() {
    if (!window_) return;
    ApplyWindowState();
}

void Win32Window::Destroy() {
    if (!window_) return;
    destroying_ = true;
    monitorCovers_.reset();
    // WM_NCDESTROY lets go of the handle, so a failure leaves it owned.
    ::DestroyWindow(window_.get());
}

void Win32Window::ApplyWindowState() {
    ShowInState(window_.get(), form_.GetWindowState(),
                form_.Design().border == forms::BorderStyle::None);
}

void Win32Window::CoverOtherMonitors() {
    if (!window_ || monitorCovers_) return;
    monitorCovers_ =
        std::make_unique<MonitorCovers>(window_.get(), BackgroundOf(form_, backColorSet_));
}

// The window moved to a monitor of another DPI, or the monitor's scale
// changed. A design in twips is laid out again at the new DPI in the place
// the system suggests, which keeps the window under the pointer as it is
// dragged across; a design in pixels keeps its pixels and its place.
void Win32Window::DpiChanged(int dpi, const RECT& suggested) {
    if (form_.Design().unit == forms::Unit::Pixel || dpi <= 0 || !window_) return;
    dpi_ = dpi;
    MoveToSuggested(window_.get(), suggested);
    if (controls_) controls_->ChangeDpi(dpi);
}

void Win32Window::CaptionChanged() {
    if (window_) ::SetWindowTextA(window_.get(), form_.Caption().c_str());
}

void Win32Window::BackColorChanged() {
    backColorSet_ = true;
    if (window_) ::InvalidateRect(window_.get(), nullptr, FALSE);
    if (monitorCovers_) monitorCovers_->SetColor(BackgroundOf(form_, backColorSet_));
}

void Win32Window::WindowStateChanged() {
    // A hidden window takes its state when it is shown.
    if (window_ && ::IsWindowVisible(window_.get())) ApplyWindowState();
}

void Win32Window::Invalidate(const forms::Rect& area) {
    if (!window_ || area.Empty()) return;
    const RECT rect = ToRECT(area);
    ::InvalidateRect(window_.get(), &rect, FALSE);
}

void Win32Window::Repaint(const std::vector<forms::Rect>& areas) {
    for (const forms::Rect& area : areas) Invalidate(area);
}

// Timers are the window's, by their Id(); the system drops them with the
// window.
void Win32Window::TimerChanged(const forms::Timer& timer) {
    if (!window_) return;
    const auto id = static_cast<UINT_PTR>(timer.Id());
    if (timer.Running()) {
        ::SetTimer(window_.get(), id, static_cast<UINT>(timer.Interval()), nullptr);
    } else {
        ::KillTimer(window_.get(), id);
    }
}

void Win32Window::TimerTick(WPARAM timerId) {
    if (EventsHeld() || timerId > form_.Controls().size()) return;
    // The form repaints the tick's net change when the handler is done.
    form_.RaiseTimer(static_cast<int32_t>(timerId));
}

float Win32Window::ToFormUnit(int pixels) const {
    return FromPixels(pixels, form_.Design().unit, dpi_);
}

void Win32Window::MouseDown(int16_t button, LPARAM position) {
    if (EventsHeld()) return;
    form_.RaiseMouseDown(button, ShiftState(), ToFormUnit(PositionX(position)),
                         ToFormUnit(PositionY(position)));
}

void Win32Window::MouseMove(WPARAM buttons, LPARAM position) {
    if (EventsHeld()) return;
    form_.RaiseMouseMove(MouseButtons(buttons), ShiftState(), ToFormUnit(PositionX(position)),
                         ToFormUnit(PositionY(position)));
}

void Win32Window::Paint(HDC target, const RECT& area) const {
    surface_.Paint(target, area, BackgroundOf(form_, backColorSet_));
}

}  // namespace velk::win32
