// The backend's side of one loaded form: its native window and the native
// controls inside it. The form tells its peer what changed; the peer tells
// the form what happened (the Form::Raise... calls).
#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/design.h"
#include "platform/services.h"

namespace velk::forms {

class Control;
class Timer;

// A rectangle in pixels of the window's client area, right and bottom
// exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    virtual NativeHandle Handle() const = 0;
    virtual void Show() = 0;
    // Destroys the native window; no event of it reaches the form afterwards.
    virtual void Destroy() = 0;

    virtual void CaptionChanged() = 0;
    virtual void BackColorChanged() = 0;
    virtual void WindowStateChanged() = 0;
    // The saver's cover: every monitor but the primary gets a plain window of
    // the form's background colour, topmost, without a pointer. Input there
    // reaches the form as its own, in the form's coordinates. Those windows
    // go with the form's window and follow changes of the monitor layout.
    virtual void CoverOtherMonitors() = 0;

    // A windowless control (an image) changed: repaint this part of the window.
    virtual void Invalidate(const PixelRect& area) = 0;
    // A timer's interval or enabled flag changed: restart or stop it.
    virtual void TimerChanged(const Timer& timer) = 0;

    // Native controls.
    virtual std::string ReadText(const Control& control) = 0;
    virtual void WriteText(const Control& control, std::string_view text) = 0;
    virtual void ControlBackColorChanged(const Control& control) = 0;
    virtual void SelectedChanged(const Control& control) = 0;

    // Opens the system colour chooser; true and the colour when the user
    // confirmed one. Returns when the chooser is closed.
    virtual bool ChooseColor(Color& color) = 0;
};

}  // namespace velk::forms
