/*
 * Reads the X screen into plain RGB arrays, compares them with reference pictures, and sends fake
 * input and window requests over one Xlib connection. Grab turns an X image into a Capture, which
 * needs no further contact with the server, so the checks made on it all see the same moment.
 * Requests that change something end in XSync, or in a wait for MapNotify, so the server has
 * handled them before the test goes on; the program under test may still need time to react, which
 * is what the polling functions are for.
 */
#include "support/screen.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/child_process.h"
#include "support/reference_decoder.h"

namespace velk::linux_test {

std::string ToText(const Rgb& color) {
    // Room for the number sign, six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

// The casts keep the low 8 bits of each shift: 0x204060 gives 0x20, 0x40 and 0x60, and bits above
// the 24th are dropped.
Rgb FromHex(uint32_t rrggbb) {
    return {static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
            static_cast<uint8_t>(rrggbb)};
}

// The point must lie inside the rectangle; there is no range check. In a capture at (448, 8) that
// is 312 wide, the point (450, 9) is element 1 * 312 + 2 = 314.
Rgb Capture::At(int x, int y) const {
    return pixels_[static_cast<size_t>(y - top_) * width_ + (x - left_)];
}

namespace {

// A screen pixel against a reference decoder's pixel, within what two
// correct decoders may differ by.
bool Matches(const Rgb& shown, const uint8_t* rgb) {
    return WithinTolerance(shown.r, rgb[0]) && WithinTolerance(shown.g, rgb[1]) &&
           WithinTolerance(shown.b, rgb[2]);
}

}  // namespace

// A picture that is not wholly inside the capture counts as not shown, which also keeps At within
// its range. `rgb` steps through the picture row by row in the same order as the loops.
bool Capture::Shows(const linux_common::RgbPicture& picture, int x, int y) const {
    if (x < left_ || y < top_ || x + picture.width > left_ + width_ ||
        y + picture.height > top_ + height_) {
        return false;
    }
    const uint8_t* rgb = picture.rgb.data();
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px, rgb += 3) {
            if (!Matches(At(x + px, y + py), rgb)) return false;
        }
    }
    return true;
}

// Compares only the overlap of picture and capture. With a capture from x = 100, 600 wide, and a
// picture at x = 548, 312 wide, the columns 548 to 699 are compared. No overlap at all gives
// false, so a picture entirely out of view does not pass.
bool Capture::ShowsPart(const linux_common::RgbPicture& picture, int x, int y) const {
    const int x0 = std::max(x, left_), y0 = std::max(y, top_);
    const int x1 = std::min(x + picture.width, left_ + width_);
    const int y1 = std::min(y + picture.height, top_ + height_);
    if (x0 >= x1 || y0 >= y1) return false;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // The offset is counted from the picture's own corner, so columns and rows cut off at
            // the left or top are skipped.
            const size_t at = (static_cast<size_t>(py - y) * picture.width + (px - x)) * 3;
            if (!Matches(At(px, py), picture.rgb.data() + at)) return false;
        }
    }
    return true;
}

// Both ends of the ranges are included, and the topmost match wins, then the leftmost.
std::optional<Point> Capture::Find(const linux_common::RgbPicture& picture, int x0, int y0,
                                   int x1, int y1) const {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Corners outside the capture are passed over, because the test of the first pixel
            // below reads At directly.
            if (x < left_ || y < top_ || x >= left_ + width_ || y >= top_ + height_) continue;
            // The single corner pixel rules out most places cheaply before the whole picture is
            // compared.
            if (Matches(At(x, y), picture.rgb.data()) && Shows(picture, x, y)) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

// The comparison is exact, without the decoders' tolerance, since flat colours do not pass through
// a JPEG decoder. The rectangle must lie inside the capture; an empty one gives true.
bool Capture::AllOf(Rgb color, int x, int y, int width, int height) const {
    for (int py = y; py < y + height; ++py) {
        for (int px = x; px < x + width; ++px) {
            if (!(At(px, py) == color)) return false;
        }
    }
    return true;
}

Screen::Screen() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("no X display: run under tools/with-x.sh");
}

Screen::~Screen() { XCloseDisplay(display_); }

Window Screen::Root() const { return DefaultRootWindow(display_); }
int Screen::Width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int Screen::Height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

// The rectangle must lie on the screen: the server answers XGetImage with an error otherwise, and
// Xlib's default handler ends the program.
Capture Screen::Grab(int left, int top, int width, int height) const {
    XImage* image = XGetImage(display_, Root(), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("XGetImage failed");
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, the usual
            // layout of a 24-bit TrueColor visual. The mask drops whatever a 32-bit pixel holds
            // above them.
            pixels.push_back(FromHex(static_cast<uint32_t>(p & 0xFFFFFF)));
        }
    }
    XDestroyImage(image);
    return Capture(left, top, width, height, std::move(pixels));
}

void Screen::PaintRoot(Rgb color) {
    XSetWindowBackground(display_, Root(),
                         (unsigned long)color.r << 16 | (unsigned long)color.g << 8 | color.b);
    // Setting the background repaints nothing by itself; clearing the window draws it.
    XClearWindow(display_, Root());
    XSync(display_, False);
}

void Screen::MovePointerTo(int x, int y) {
    // Screen number -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

// Takes an X keysym name such as "a" or "Shift_L". Press and release are sent together, so no key
// stays held for the next step.
void Screen::PressKey(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void Screen::Click(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    XSync(display_, False);
}

// XFixes gives the cursor as ARGB, with alpha in bits 24 to 31; a single pixel with non-zero alpha
// makes the pointer visible. If no image can be had, the answer is false, so a test for a hidden
// pointer does not pass by accident.
bool Screen::PointerHidden() const {
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (cursor == nullptr) return false;
    bool hidden = true;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        if ((cursor->pixels[i] >> 24) != 0) hidden = false;  // any opaque pixel
    }
    XFree(cursor);
    return hidden;
}

std::vector<Area> Screen::Monitors() const {
    std::vector<Area> monitors;
    int count = 0;
    XineramaScreenInfo* screens = XineramaQueryScreens(display_, &count);
    for (int i = 0; i < count; ++i) {
        monitors.push_back({screens[i].x_org, screens[i].y_org, screens[i].width,
                            screens[i].height});
    }
    if (screens) XFree(screens);
    // Xinerama returns nothing when it is inactive; the whole screen then stands as the one
    // monitor, so callers can rely on element 0.
    if (monitors.empty()) monitors.push_back({0, 0, Width(), Height()});
    return monitors;
}

// Unmapped windows count too, as do a test's own TestWindows.
int Screen::TopLevelWindows() const {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display_, Root(), &root, &parent, &children, &count);
    if (children) XFree(children);
    return static_cast<int>(count);
}

bool Screen::SaveScreenshot(const std::string& path) const {
    // Zero means that the command exited with code 0; a timeout (-1), a signal or another exit
    // code gives false.
    return RunCommand({"import", "-window", "root", path}, std::chrono::seconds(20)) == 0;
}

// Uses the connection of `screen`, which must therefore outlive the window.
TestWindow::TestWindow(Screen& screen, int x, int y, int width, int height, Rgb background)
    : screen_(screen) {
    Display* display = screen.Get();
    XSetWindowAttributes attributes{};
    attributes.background_pixel =
        (unsigned long)background.r << 16 | (unsigned long)background.g << 8 | background.b;
    // Keeps a window manager from moving, resizing or framing the window, so that it sits at the
    // exact pixels asked for.
    attributes.override_redirect = True;
    // Selected at creation, before the window is mapped; otherwise the MapNotify awaited below
    // could be missed and the loop would block.
    attributes.event_mask = StructureNotifyMask;
    window_ = XCreateWindow(display, screen.Root(), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask,
                            &attributes);
    XMapRaised(display, window_);
    XEvent event;
    do XWindowEvent(display, window_, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

TestWindow::~TestWindow() { Destroy(); }

std::string TestWindow::IdText() const {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", window_);
    return text;
}

void TestWindow::Resize(int width, int height) {
    XResizeWindow(screen_.Get(), window_, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XSync(screen_.Get(), False);
}

// Clearing the id makes a second call do nothing, so the destructor can follow an explicit
// Destroy.
void TestWindow::Destroy() {
    if (window_ == 0) return;
    XDestroyWindow(screen_.Get(), window_);
    XSync(screen_.Get(), False);
    window_ = 0;
}

std::string MonitorLayout() {
    const char* layout = std::getenv("VELK_MONITOR_LAYOUT");
    return layout ? layout : "";
}

namespace {

// The condition is tested before the clock, so it is tried at least once even with a limit of
// zero. A slow `done` is not interrupted, so the call can last longer than `limit`.
bool Poll(const std::function<bool()>& done, std::chrono::milliseconds limit,
          std::chrono::milliseconds step) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(step);
    }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return Poll(done, limit, std::chrono::milliseconds(50));
}

bool WaitUntilFast(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return Poll(done, limit, std::chrono::milliseconds(1));
}

}  // namespace velk::linux_test
