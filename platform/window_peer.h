// The backend's side of one loaded form: its native window, its timers and,
// where the form has them, its native controls (ControlPeer). The form tells its peer what changed; the peer tells
// the form what happened (the Form::Raise... calls), one event at a time.
//
// Painting: the window paints itself from the form's state (the background
// colour, and each visible image's picture at Image::Bounds, later controls
// over earlier ones) whenever the system asks. Changes of images reach the
// screen one way only: after each event the peer delivers, and after each
// change made outside an event, the form hands the peer the net change in
// one Repaint call: where images showed before and where they show now,
// each area once, and nothing for an image that ends as it began.
#pragma once

#include <vector>

#include "platform/control_peer.h"
#include "platform/rect.h"
#include "platform/window_manager.h"

namespace velk::forms {

class Timer;

class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // The native window's number, for the window manager's operations.
    virtual NativeHandle Handle() const = 0;
    // Shows the window in the form's window state and gives it the focus.
    virtual void Show() = 0;
    // Destroys the native window with its timers; no event of it reaches the
    // form afterwards.
    virtual void Destroy() = 0;

    virtual void CaptionChanged() = 0;
    virtual void BackColorChanged() = 0;
    virtual void WindowStateChanged() = 0;
    // The saver's cover: every monitor but the primary gets a plain window of
    // the form's background colour, topmost, without a pointer. Input there
    // reaches the form as its own, in the form's coordinates. Those windows
    // go with the form's window and follow changes of the monitor layout.
    virtual void CoverOtherMonitors() = 0;

    // Paint these areas (client pixels, none empty, none twice) again soon:
    // the net change of the form's images since the last call.
    virtual void Repaint(const std::vector<Rect>& areas) = 0;
    // A timer's interval or enabled flag changed: restart or stop it. A
    // running timer ticks every Interval() ms through Form::RaiseTimer. Every
    // backend names a timer by Timer::Id(), to its system and back. A
    // window's timers go with it: after Destroy, and after a window
    // destroyed from outside, no tick of them comes.
    virtual void TimerChanged(const Timer& timer) = 0;

    // The form's native controls, made with the window: nothing when the
    // form's design has none (HasNativeControls) or the backend draws no
    // controls, and then the controls keep their values in memory.
    virtual ControlPeer* Controls() { return nullptr; }
};

}  // namespace velk::forms
