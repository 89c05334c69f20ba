// A headless weston for one test (support/compositor.h), the compositor
// without the layer shell on which the fallback of fullscreen toplevels is
// shown. It has one output, no seat (no input at all) and no screencopy:
// its screenshots come from its own screenshooter, which --debug enables.
#pragma once

#include <optional>

#include "support/compositor.h"
#include "support/image.h"

namespace velk::wayland_test {

class HeadlessWeston : public Compositor {
public:
    // The one output, `width` x `height` at scale 1.
    HeadlessWeston(int width, int height);

    // The output's pixels, as composed now; nothing if the screenshot failed.
    std::optional<Image> Screenshot() const;
};

}  // namespace velk::wayland_test
