// The cheapest XScreenSaver module the benchmark compares the Linux program
// with: a window in the background colour inside the window it is given
// (--window-id ID, or --root with XSCREENSAVER_WINDOW), and a one-second
// timer that has the server repaint a photograph-sized rectangle, as a
// slideshow tick would. It ends on SIGTERM or when its window goes.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned long ParseNumber(const char* text) { return std::strtoul(text, nullptr, 0); }

}  // namespace

int main(int argc, char** argv) {
    unsigned long target = 0;
    unsigned long color = 0x010000;  // #RRGGBB
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if ((option == "--window-id" || option == "-window-id") && i + 1 < argc) {
            target = ParseNumber(argv[++i]);
        } else if (option == "--root" || option == "-root") {
            if (const char* window = std::getenv("XSCREENSAVER_WINDOW")) target = ParseNumber(window);
        } else if ((option == "--background" || option == "-background") && i + 1 < argc) {
            color = std::strtoul(argv[++i] + 1, nullptr, 16);
        } else if (option == "--duration" || option == "-duration") {
            ++i;  // the same command lines as the program: the interval is fixed
        }  // --same-order and --random change nothing here
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    if (target == 0) target = DefaultRootWindow(display);
    XWindowAttributes parent;
    if (!XGetWindowAttributes(display, target, &parent)) return 0;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = color;  // TrueColor 24-bit: 0xRRGGBB
    attributes.event_mask = StructureNotifyMask;
    const Window window = XCreateWindow(display, target, 0, 0, static_cast<unsigned>(parent.width),
                                        static_cast<unsigned>(parent.height), 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                                        &attributes);
    XMapWindow(display, window);
    XFlush(display);

    using Clock = std::chrono::steady_clock;
    auto due = Clock::now() + std::chrono::seconds(1);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) return 0;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() <= 0) {
            XClearArea(display, window, 50, 50, 321, 241, False);
            XFlush(display);
            due += std::chrono::seconds(1);
            continue;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}
