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

// The open trap's first request, and the handler before it.
unsigned long trapFirstRequest = 0;
int (*untrapped)(Display*, XErrorEvent*) = nullptr;

int OnTrappedError(Display* display, XErrorEvent* error) {
    // An error of a request sent before the trap opened is not the trap's.
    if (error->serial < trapFirstRequest) return untrapped ? untrapped(display, error) : 0;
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

// Errors are told apart by their requests' numbers, so opening a trap
// waits for nothing.
ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    trappedErrors = 0;
    trapFirstRequest = XNextRequest(display);
    untrapped = XSetErrorHandler(OnTrappedError);
}

// A request made since the last answer may still fail: it is waited for
// before errors go to the usual handler again.
ErrorTrap::~ErrorTrap() {
    Sync();
    XSetErrorHandler(untrapped);
}

bool ErrorTrap::Failed() {
    Sync();
    return trappedErrors > 0;
}

// Once the server has answered the last request sent (a reply the program
// waited for, or an earlier sync), every error of the requests so far has
// been read and handled: a round trip would tell nothing more.
void ErrorTrap::Sync() {
    if (LastKnownRequestProcessed(display_) + 1 < XNextRequest(display_)) XSync(display_, False);
}

}  // namespace velk::x11
