// What the program asks of the system's window management, in its own
// steps: the preview's (find the host's pane, embed the cover in it and
// fill it), the single-instance guard's (is a saver already running) and
// the saver's pointer (hidden for its run).
//
// Some systems cannot do a step: a display system without numbers for
// other programs' windows has no preview host and never sees another
// copy. Each operation says what such a backend does, and the defaults
// below do just that, so that a backend overrides only what it can do.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rect.h"

namespace velk::forms {

// A native window as a number. 32-bit numbers from the command line become
// window numbers by sign extension, as the system converts them.
using NativeHandle = intptr_t;

class WindowManager {
public:
    virtual ~WindowManager() = default;

    // The preview host's pane that `host` names, by its inside: left and
    // top are 0, right and bottom its width and height (all 0 when the
    // system cannot tell them). Nothing when the number names no window
    // that exists now, and always nothing on a system without numbers for
    // other programs' windows: there the preview ends quietly.
    virtual std::optional<Rect> PreviewPane(NativeHandle host) {
        (void)host;
        return std::nullopt;
    }
    // Embeds the program's window in the host's pane: it becomes part of
    // the pane (it moves with it, shows only within it and goes with it),
    // fills `area` of the pane's inside, and shows, without taking the
    // focus. Nothing reports whether it worked. Only called after
    // PreviewPane found the pane; the default does nothing.
    virtual void EmbedInPane(NativeHandle window, NativeHandle host, const Rect& area) {
        (void)window, (void)host, (void)area;
    }

    // Another copy of the saver is running: a window of any program shows
    // `caption` as its title, the mark that a running saver gives its
    // cover window (Form::SetCaption). False on a system that cannot see
    // other programs' windows.
    virtual bool SaverRunning(std::string_view caption) {
        (void)caption;
        return false;
    }

    // Hides the mouse pointer over the program's windows for the saver's
    // run (true), or shows it again (false). The program pairs the calls:
    // one hide when the saver starts, one show when it ends.
    virtual void HidePointer(bool hidden) = 0;
};

}  // namespace velk::forms
