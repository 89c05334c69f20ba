// The event loop: it opens the native windows of forms and delivers their
// events, one at a time, until it is asked to stop. Timers are a window's
// (WindowPeer::TimerChanged), and their ticks come through the same loop.
#pragma once

#include <memory>

namespace velk::forms {

class Form;
class WindowPeer;

class EventLoop {
public:
    virtual ~EventLoop() = default;

    // Creates the native window of a form that is being loaded, hidden, with
    // its native controls. Its events reach the form through the returned
    // peer from then on.
    virtual std::unique_ptr<WindowPeer> CreateWindowPeer(Form& form) = 0;
    // Delivers events until Quit; returns Quit's code.
    virtual int Run() = 0;
    // Makes Run return with the code once the event being handled is done.
    virtual void Quit(int exitCode) = 0;
};

}  // namespace velk::forms
