// What the program does with the X server's error reports. Xlib takes one
// handler for the whole process, so this is the one place that keeps state
// for the whole process.
#pragma once

#include "platform/x11/xlib.h"


namespace velk::x11 {

// Installs the handlers. A window or drawable that no longer exists (the
// window drawn into was destroyed under the program, and requests were on
// their way) is no fault: it is noted, not printed, and the program ends
// quietly once the destruction reaches it. Any other error is printed as
// one line. A lost connection ends the program with code 1.
void InstallErrorHandlers();

// True once a request met a window that was gone.
bool WindowWasGone();

// Counts the errors of the requests sent while it is open, without
// printing them: for the requests that may fail by design (reparenting
// into a window that may be gone). Errors of earlier requests still go to
// the usual handler. One trap is open at a time.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server to answer every request so far (no round trip
    // when it has answered them all already); true if any request sent
    // since the trap opened failed.
    bool Failed();

private:
    void Sync();

    Display* display_;
};

}  // namespace velk::x11
