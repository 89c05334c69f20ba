#include "platform/x11/x_errors.h"

#include <cstdio>
#include <cstdlib>

namespace velk::x11 {
namespace {

// Xlib calls its handlers without a context pointer.
bool windowWasGone = false;
int trappedErrors = 0;

int OnError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        windowWasGone = true;
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "velk: X error: %s (request %d.%d)\n", text, error->request_code,
                 error->minor_code);
    return 0;
}

int OnTrappedError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

int OnConnectionLost(Display*) {
    std::fputs("velk: the connection to the X server was lost\n", stderr);
    std::_Exit(1);
}

}  // namespace

void InstallErrorHandlers() {
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

bool WindowWasGone() { return windowWasGone; }

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    trappedErrors = 0;
    previous_ = XSetErrorHandler(OnTrappedError);
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

bool ErrorTrap::Failed() {
    XSync(display_, False);
    return trappedErrors > 0;
}

}  // namespace velk::x11
