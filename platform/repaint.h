// The net change of a form's images between two moments: which areas of the
// window must be painted again. Pure functions, so that every backend
// repaints the same areas and the native tests can check them.
#pragma once

#include <vector>

#include "platform/rect.h"

namespace velk::forms {

// What one image puts on the window.
struct ImageOnScreen {
    bool shown = false;
    bool stretch = false;
    Rect bounds;
};

// Hidden images look alike wherever they are; shown ones when their place
// and stretching agree.
bool LooksSame(const ImageOnScreen& was, const ImageOnScreen& now);

// The areas to paint again when each image went from was[i] to now[i]
// (both by the controls' places in the design): where a changed image was
// and where it is, each area once, empty areas left out.
std::vector<Rect> NetChange(const std::vector<ImageOnScreen>& was,
                            const std::vector<ImageOnScreen>& now);
// The same into `areas` (replaced), whose buffer a form keeps from one
// event to the next.
void NetChange(const std::vector<ImageOnScreen>& was, const std::vector<ImageOnScreen>& now,
               std::vector<Rect>& areas);

}  // namespace velk::forms
