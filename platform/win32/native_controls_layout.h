// Where each native control of a form lies, in pixels of the window's
// client area: the design's places converted at the screen's DPI, labels
// sized to their text in the font actually used, and controls that stand
// over a run of spaces in a label moved into the gap between its words.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/design.h"
#include "platform/window_peer.h"

namespace velk::win32 {

// Text measurement in the font the controls are drawn with.
struct TextMeasure {
    std::function<int(std::string_view)> width;  // pixels of one line of text
    int lineHeight = 0;
};

struct ControlPlace {
    const forms::ControlDesign* design = nullptr;
    forms::PixelRect rect;
};

// Kinds that get a child window of their own (timers, images and the
// colour dialog have none).
bool HasNativeWindow(forms::ControlKind kind);

// The text a caption shows: a single '&' marks the access key and is not
// drawn, "&&" draws one '&'.
std::string VisibleCaption(const char* caption);

// The places of the controls with a window of their own, in design order.
std::vector<ControlPlace> PlaceControls(const forms::FormDesign& design, int dpi,
                                        const TextMeasure& measure);

}  // namespace velk::win32
