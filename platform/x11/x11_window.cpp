#include "platform/x11/xlib.h"
#include "platform/x11/x11_window.h"


#include <algorithm>

#include "platform/design_units.h"
#include "platform/errors.h"
#include "platform/shown_images.h"
#include "platform/linux/form_timers.h"
#include "platform/linux/key_codes.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_monitors.h"

namespace velk::x11 {
namespace {

// X windows are placed at the design screen's 96 dots per inch.
constexpr int kDesignDpi = 96;

// Mouse buttons and shift keys as the form's events count them.
int16_t ButtonsOf(unsigned state) {
    return static_cast<int16_t>(((state & Button1Mask) ? 1 : 0) |
                                ((state & Button3Mask) ? 2 : 0) |
                                ((state & Button2Mask) ? 4 : 0));
}

int16_t ButtonOf(unsigned button) {
    switch (button) {
    case Button1: return 1;
    case Button3: return 2;
    case Button2: return 4;
    default: return 0;  // the wheel and extra buttons
    }
}

int16_t ShiftOf(unsigned state) {
    return static_cast<int16_t>(((state & ShiftMask) ? 1 : 0) | ((state & ControlMask) ? 2 : 0) |
                                ((state & Mod1Mask) ? 4 : 0));
}

constexpr long kOwnEvents = ExposureMask | StructureNotifyMask;
constexpr long kInputEvents = KeyPressMask | ButtonPressMask | PointerMotionMask;

}  // namespace

X11Window::X11Window(X11Display& display, X11EventLoop& loop, forms::Form& form)
    : display_(display), loop_(loop), form_(form) {
    const forms::FormDesign& design = form.Design();
    width_ = std::max(1, forms::ToPixels(design.clientWidth, design.unit, kDesignDpi));
    height_ = std::max(1, forms::ToPixels(design.clientHeight, design.unit, kDesignDpi));
    rootX_ = forms::ToPixels(design.left, forms::Unit::Twip, kDesignDpi);
    rootY_ = forms::ToPixels(design.top, forms::Unit::Twip, kDesignDpi);

    XSetWindowAttributes attributes{};
    // No background of the server's: the window paints every pixel itself,
    // once, so an exposed area is not first cleared to a colour.
    attributes.background_pixmap = kNone;
    attributes.override_redirect = True;
    attributes.event_mask = kOwnEvents;
    Display* x = display.Get();
    window_ = UniqueWindow(
        x, XCreateWindow(x, display.Root(), rootX_, rootY_, static_cast<unsigned>(width_),
                         static_cast<unsigned>(height_), 0, display.Depth(), InputOutput,
                         display.ScreenVisual(),
                         CWBackPixmap | CWOverrideRedirect | CWEventMask, &attributes));
    surface_ = std::make_unique<WindowSurface>(x, window_.get());
    loop_.AddTarget(window_.get(), *this);
    HidePointer(loop_.PointerHidden());
}

X11Window::~X11Window() { Destroy(); }

forms::NativeHandle X11Window::Handle() const {
    return static_cast<forms::NativeHandle>(window_.get());
}

void X11Window::Show() {
    if (!window_) return;
    // Shown by the program itself, the window is the saver's: it takes the
    // user's input, which ends it.
    takesInput_ = true;
    XSelectInput(display_.Get(), window_.get(), kOwnEvents | kInputEvents);
    if (form_.GetWindowState() == forms::WindowState::Maximized) CoverPrimaryMonitor();
    XMapRaised(display_.Get(), window_.get());
}

void X11Window::CoverPrimaryMonitor() {
    const forms::Rect area =
        PrimaryMonitorArea(ListMonitors(display_.Get(), display_.Screen()));
    rootX_ = area.left;
    rootY_ = area.top;
    XMoveResizeWindow(display_.Get(), window_.get(), area.left, area.top,
                      static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
}

void X11Window::Grab() {
    if (grabbed_) return;
    Display* x = display_.Get();
    // Keys reach only the focused window; the saver takes them all, as it
    // covers the screen. Grabs succeed only once the window shows.
    const int keyboard =
        XGrabKeyboard(x, window_.get(), True, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(x, window_.get(), True,
                                     ButtonPressMask | PointerMotionMask, GrabModeAsync,
                                     GrabModeAsync, kNone, kNone, CurrentTime);
    grabbed_ = keyboard == GrabSuccess && pointer == GrabSuccess;
    // Where the pointer is now: the first position the form records, as the
    // system reports one when a window appears under the pointer.
    Window root, child;
    int rootX, rootY, x1, y1;
    unsigned mask;
    if (XQueryPointer(x, window_.get(), &root, &child, &rootX, &rootY, &x1, &y1, &mask)) {
        form_.RaiseMouseMove(ButtonsOf(mask), ShiftOf(mask), static_cast<float>(rootX - rootX_),
                             static_cast<float>(rootY - rootY_));
    }
}

void X11Window::Destroy() {
    if (!window_ && covers_.empty()) return;
    covers_.clear();
    StopFollowing();
    StopTimers();
    if (window_) {
        if (grabbed_) {
            XUngrabPointer(display_.Get(), CurrentTime);
            XUngrabKeyboard(display_.Get(), CurrentTime);
        }
        loop_.RemoveTarget(window_.get());
        surface_.reset();
        window_.reset();
        XFlush(display_.Get());
    }
}

void X11Window::ForgetWindow() {
    // Destroyed by the server with its parent: nothing is left to free,
    // and its timers go with it as anywhere else.
    covers_.clear();
    StopFollowing();
    StopTimers();
    loop_.RemoveTarget(window_.get());
    surface_.reset();
    window_.release();
}

void X11Window::CaptionChanged() {
    if (window_) XStoreName(display_.Get(), window_.get(), form_.Caption().c_str());
}

void X11Window::BackColorChanged() {
    DamageAll();
    const unsigned long pixel = display_.Pixel(form_.BackColor());
    for (auto& cover : covers_) cover->SetBackground(pixel);
}

void X11Window::WindowStateChanged() {
    if (takesInput_ && form_.GetWindowState() == forms::WindowState::Maximized) {
        CoverPrimaryMonitor();
    }
}

void X11Window::CoverOtherMonitors() {
    const auto monitors = ListMonitors(display_.Get(), display_.Screen());
    const unsigned long pixel = display_.Pixel(form_.BackColor());
    for (const forms::Rect& area : forms::OtherMonitorAreas(monitors)) {
        covers_.push_back(std::make_unique<MonitorCover>(
            display_, loop_, area, pixel, [this](const XEvent& event) { HandleInput(event); }));
    }
}

void X11Window::Repaint(const std::vector<forms::Rect>& areas) {
    if (!surface_) return;
    for (const forms::Rect& area : areas) {
        surface_->Damage(area.left, area.top, area.Width(), area.Height());
    }
}

void X11Window::DamageAll() {
    if (surface_) surface_->Damage(0, 0, width_, height_);
}

void X11Window::TimerChanged(const forms::Timer& timer) {
    linux_common::SetFormTimer(loop_.Timers(), form_, timer);
}

void X11Window::StopTimers() { linux_common::StopFormTimers(loop_.Timers(), form_); }

void X11Window::FollowParent(Window parent) {
    StopFollowing();
    if (!window_ || parent == display_.Root()) return;
    followed_ = parent;
    // Another client's window: selecting its structure events only adds
    // this program's interest; the owner's own selection is untouched.
    XSelectInput(display_.Get(), followed_, StructureNotifyMask);
    loop_.AddTarget(followed_, *this);
}

void X11Window::StopFollowing() {
    if (followed_ == 0) return;
    loop_.RemoveTarget(followed_);
    followed_ = 0;
}

void X11Window::HandleEvent(const XEvent& event) {
    if (window_ && event.xany.window == window_.get()) {
        HandleOwnEvent(event);
    } else if (event.xany.window == followed_ && event.type == ConfigureNotify) {
        // The window drawn into changed its size: take it over, from the
        // top-left corner, as the design is drawn there at any size.
        XMoveResizeWindow(display_.Get(), window_.get(), 0, 0,
                          static_cast<unsigned>(std::max(1, event.xconfigure.width)),
                          static_cast<unsigned>(std::max(1, event.xconfigure.height)));
    }
}

void X11Window::HandleOwnEvent(const XEvent& event) {
    switch (event.type) {
    case Expose:
        if (surface_) {
            surface_->Damage(event.xexpose.x, event.xexpose.y, event.xexpose.width,
                             event.xexpose.height);
        }
        break;
    case ConfigureNotify: {
        const bool resized =
            event.xconfigure.width != width_ || event.xconfigure.height != height_;
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
        if (followed_ == 0) {
            // A window of the root, never reparented (it takes no window
            // manager): its place is on the screen.
            rootX_ = event.xconfigure.x;
            rootY_ = event.xconfigure.y;
        }
        if (resized) form_.RaiseResize();
        break;
    }
    case MapNotify:
        if (takesInput_) Grab();
        break;
    case DestroyNotify:
        ForgetWindow();
        form_.NativeWindowDestroyed();
        break;
    case KeyPress:
    case ButtonPress:
    case MotionNotify: HandleInput(event); break;
    default: break;
    }
}

// Input of the window, or of a monitor cover: positions are measured from
// this window's top-left corner, wherever the pointer is.
void X11Window::HandleInput(const XEvent& event) {
    if (!takesInput_) return;
    switch (event.type) {
    case KeyPress: {
        const KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
        form_.RaiseKeyDown(linux_common::KeyCodeOf(static_cast<uint32_t>(key)),
                           ShiftOf(event.xkey.state));
        break;
    }
    case ButtonPress:
        form_.RaiseMouseDown(ButtonOf(event.xbutton.button), ShiftOf(event.xbutton.state),
                             static_cast<float>(event.xbutton.x_root - rootX_),
                             static_cast<float>(event.xbutton.y_root - rootY_));
        break;
    case MotionNotify:
        form_.RaiseMouseMove(ButtonsOf(event.xmotion.state), ShiftOf(event.xmotion.state),
                             static_cast<float>(event.xmotion.x_root - rootX_),
                             static_cast<float>(event.xmotion.y_root - rootY_));
        break;
    default: break;
    }
}

void X11Window::PaintDamage() {
    if (!surface_ || !surface_->Damaged()) return;
    forms::ShownImages(form_.Controls(), images_);
    shown_.clear();
    for (const forms::ShownImage& image : images_) {
        shown_.push_back({image.bounds, image.picture ? image.picture : ""});
    }
    const unsigned long pixel = display_.Pixel(form_.BackColor());
    form_.ProgramRuntime().Guard([&] {
        surface_->Paint(display_.Pictures(), pixel, shown_);
    });
}

void X11Window::HidePointer(bool hidden) {
    if (window_) {
        XDefineCursor(display_.Get(), window_.get(), hidden ? display_.BlankCursor() : kNone);
    }
}

}  // namespace velk::x11
