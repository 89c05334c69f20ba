// What a test sees of the X server it runs on ($DISPLAY): screen pixels,
// windows of its own, the pointer, input it fakes, and the cover window's
// pictures as the program must show them.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/jpeg_picture.h"
#include "support/reference_decoder.h"

namespace velk::linux_test {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::string ToText(const Rgb& color);  // "#RRGGBB"
Rgb FromHex(uint32_t rrggbb);

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle of the screen, read at one moment.
class Capture {
public:
    Capture(int left, int top, int width, int height, std::vector<Rgb> pixels)
        : left_(left), top_(top), width_(width), height_(height), pixels_(std::move(pixels)) {}
    // By screen coordinates inside the rectangle.
    Rgb At(int x, int y) const;
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Every pixel of the picture, within the decoders' tolerance
    // (reference_decoder.h), with its top-left corner at the screen point
    // (x, y).
    bool Shows(const linux_common::RgbPicture& picture, int x, int y) const;
    // The same for the part of the picture that lies inside the rectangle,
    // as a window shows a picture its edge cuts.
    bool ShowsPart(const linux_common::RgbPicture& picture, int x, int y) const;
    // Where the picture shows with its corner in [x0, x1] x [y0, y1].
    std::optional<Point> Find(const linux_common::RgbPicture& picture, int x0, int y0, int x1,
                              int y1) const;
    // Every pixel of the rectangle has this colour.
    bool AllOf(Rgb color, int x, int y, int width, int height) const;

private:
    int left_, top_, width_, height_;
    std::vector<Rgb> pixels_;
};

class Screen {
public:
    Screen();  // connects to $DISPLAY, or fails the test program
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* Get() const { return display_; }
    Window Root() const;
    int Width() const;
    int Height() const;

    Capture Grab(int left, int top, int width, int height) const;
    Capture GrabAll() const { return Grab(0, 0, Width(), Height()); }
    Rgb PixelAt(int x, int y) const { return Grab(x, y, 1, 1).At(x, y); }
    // The root window's own colour, so that drawing outside a window shows.
    void PaintRoot(Rgb color);

    // Input as a user makes it, through the XTEST extension.
    void MovePointerTo(int x, int y);
    void PressKey(const char* keysymName);
    void Click(int button);
    // True if the pointer's current shape draws nothing.
    bool PointerHidden() const;
    // The monitors, the primary first (Xinerama's order).
    std::vector<Area> Monitors() const;
    // The number of windows that are direct children of the root.
    int TopLevelWindows() const;
    // Saves a PNG of the whole screen (ImageMagick's import).
    bool SaveScreenshot(const std::string& path) const;

private:
    Display* display_;
};

// A plain window the test owns, mapped and shown before the constructor
// returns; destroyed with the object unless the test destroyed it first.
class TestWindow {
public:
    TestWindow(Screen& screen, int x, int y, int width, int height, Rgb background);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window Id() const { return window_; }
    std::string IdText() const;  // "0x..." as XScreenSaver writes it
    void Resize(int width, int height);
    void Destroy();

private:
    Screen& screen_;
    Window window_;
};

// The name of the monitor layout the test runs on (tools/with-x.sh
// --monitors), or empty on a screen of one monitor.
std::string MonitorLayout();

// Polls `done` every 50 ms until it holds or `limit` passes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// The same, polling every millisecond: for measuring how soon it holds.
bool WaitUntilFast(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace velk::linux_test
