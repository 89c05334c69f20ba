// The images a form shows now, in stacking order: the order of the form's
// controls, later ones above earlier ones. The form's repaint and every
// backend's painting take this one list, so that they agree on what shows
// where and on what lies on top.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/rect.h"

namespace velk::forms {

struct ShownImage {
    const Image* image;
    // The built-in picture its design names; null for an image without one,
    // which shows nothing but still takes part in the repaint's areas.
    const char* picture;
    Rect bounds;
};

// The visible images among `controls`, bottom first.
std::vector<ShownImage> ShownImages(const std::vector<std::unique_ptr<Control>>& controls);
// The same into `shown` (replaced), whose buffer a caller that paints at
// every tick keeps.
void ShownImages(const std::vector<std::unique_ptr<Control>>& controls,
                 std::vector<ShownImage>& shown);

}  // namespace velk::forms
