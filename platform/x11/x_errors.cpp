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
    Sync();
    trappedErrors = 0;
    previous_ = XSetErrorHandler(OnTrappedError);
}

// A request made since the last answer may still fail: it is waited for
// before errors go to the usual handler again. After Failed() with nothing
// sent since, there is nothing to wait for, and a round trip is spared.
ErrorTrap::~ErrorTrap() {
    if (XNextRequest(display_) != afterSync_) Sync();
    XSetErrorHandler(previous_);
}

bool ErrorTrap::Failed() {
    Sync();
    return trappedErrors > 0;
}

void ErrorTrap::Sync() {
    XSync(display_, False);
    afterSync_ = XNextRequest(display_);
}

}  // namespace velk::x11
