// Where each control with a window of its own (a dialog's labels, boxes,
// buttons, frames and arrows) lies, in pixels of the form's client area:
// the design's places converted at the window's DPI, labels sized to their
// text in the font actually used, and controls that stand over a run of
// spaces in a label moved into the gap between its words. Pure arithmetic
// over the design and a text measure that the backend supplies, so the
// native tests run it at any DPI with a made-up font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/design.h"
#include "platform/rect.h"

namespace velk::forms {

// Text measurement in the font the controls are drawn with.
struct TextMeasure {
    std::function<int(std::string_view)> width;  // pixels of one line of text
    int lineHeight = 0;
};

struct ControlPlace {
    const ControlDesign* design = nullptr;
    Rect rect;
};

// Kinds that get a child window of their own (timers, images and the
// colour dialog have none).
bool HasNativeWindow(ControlKind kind);
// The design has any control with a window of its own.
bool HasNativeControls(const FormDesign& design);

// The text a caption shows: a single '&' marks the access key and is not
// drawn, "&&" draws one '&'.
std::string VisibleCaption(const char* caption);

// The places of the controls with a window of their own, in design order.
std::vector<ControlPlace> PlaceControls(const FormDesign& design, int dpi,
                                        const TextMeasure& measure);

}  // namespace velk::forms
