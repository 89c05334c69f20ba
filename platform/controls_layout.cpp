#include "platform/controls_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/design_units.h"

namespace velk::forms {
namespace {

const ControlDesign* FindFrame(const FormDesign& form, const char* name) {
    for (const ControlDesign& control : form.controls) {
        if (control.kind == ControlKind::Frame && std::strcmp(control.name, name) == 0) {
            return &control;
        }
    }
    return nullptr;
}

// The design keeps a frame's controls relative to the frame; the child
// windows all live in the window's client area. Edges are converted rather
// than sizes so that controls which touch in the design (a text box and its
// arrows) still touch after rounding.
Rect DesignPlace(const FormDesign& form, const ControlDesign& control, int dpi) {
    int left = control.left;
    int top = control.top;
    if (control.container != nullptr) {
        if (const ControlDesign* frame = FindFrame(form, control.container)) {
            left += frame->left;
            top += frame->top;
        }
    }
    auto pixels = [&](int value) { return ToPixels(value, form.unit, dpi); };
    return {pixels(left), pixels(top), pixels(left + control.width),
            pixels(top + control.height)};
}

// How far a group box's line reaches into its window from the right edge.
constexpr int kFrameLineWidth = 2;

void SizeLabel(ControlPlace& label, const Rect* frame, const TextMeasure& measure) {
    Rect& rect = label.rect;
    const std::string text = VisibleCaption(label.design->caption);
    const int textWidth = measure.width(text);
    if (label.design->autoSize) {
        rect.right = rect.left + textWidth;
        rect.bottom = rect.top + measure.lineHeight;
    } else {
        // A one-line label that is too narrow for its text in this font
        // would wrap its last word below the visible line; it grows to the
        // right.
        const bool oneLine = rect.bottom - rect.top < 2 * measure.lineHeight;
        if (oneLine && rect.right - rect.left < textWidth) rect.right = rect.left + textWidth;
    }
    // A label in a frame is drawn on the frame's surface and so never over
    // its line: trailing spaces that reach that far are cut off, words are
    // not.
    if (frame != nullptr) {
        const std::size_t lastWordEnd = text.find_last_not_of(' ') + 1;
        const int inkRight = rect.left + measure.width(std::string_view(text).substr(0, lastWordEnd));
        const int inside = frame->right - kFrameLineWidth;
        if (rect.right > inside) rect.right = std::max(inside, inkRight);
    }
}

// The space between two words of a label, in pixels of the client area.
struct Gap {
    int left, right;
};

// Runs of two or more spaces with a word on either side: places a design
// leaves free for other controls. Leading and trailing spaces are none.
std::vector<Gap> WordGaps(const ControlPlace& label, const TextMeasure& measure) {
    const std::string text = VisibleCaption(label.design->caption);
    std::vector<Gap> gaps;
    std::size_t start = 0;
    while ((start = text.find("  ", start)) != std::string::npos) {
        const std::size_t end = text.find_first_not_of(' ', start);
        if (end == std::string::npos) break;
        if (start > 0) {
            const std::string_view view(text);
            gaps.push_back({label.rect.left + measure.width(view.substr(0, start)),
                            label.rect.left + measure.width(view.substr(0, end))});
        }
        start = end;
    }
    return gaps;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The controls standing over a label's gaps were placed for the font the
// design was made with. When they would cover a word in the font actually
// used, they move together (the label's caption never changes) so that
// they lie in the gap, centred in it.
void FitIntoGaps(std::vector<ControlPlace>& places, const ControlPlace& label,
                 const TextMeasure& measure) {
    const std::vector<Gap> gaps = WordGaps(label, measure);
    if (gaps.empty()) return;

    std::vector<std::vector<ControlPlace*>> standing(gaps.size());
    for (ControlPlace& place : places) {
        const ControlKind kind = place.design->kind;
        if (kind == ControlKind::Label || kind == ControlKind::Frame) continue;
        if (!forms::SameContainer(*place.design, *label.design)) continue;
        if (!Overlap(place.rect, label.rect)) continue;
        const int centre = (place.rect.left + place.rect.right) / 2;
        auto distance = [centre](const Gap& gap) {
            if (centre < gap.left) return gap.left - centre;
            if (centre > gap.right) return centre - gap.right;
            return 0;
        };
        const auto nearest = std::min_element(
            gaps.begin(), gaps.end(),
            [&](const Gap& a, const Gap& b) { return distance(a) < distance(b); });
        standing[nearest - gaps.begin()].push_back(&place);
    }

    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (standing[i].empty()) continue;
        int left = standing[i].front()->rect.left;
        int right = standing[i].front()->rect.right;
        for (const ControlPlace* place : standing[i]) {
            left = std::min(left, place->rect.left);
            right = std::max(right, place->rect.right);
        }
        const Gap& gap = gaps[i];
        if (left >= gap.left && right <= gap.right) continue;
        const int shift = gap.left + ((gap.right - gap.left) - (right - left)) / 2 - left;
        for (ControlPlace* place : standing[i]) {
            place->rect.left += shift;
            place->rect.right += shift;
        }
    }
}

}  // namespace

bool HasNativeWindow(ControlKind kind) {
    switch (kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::UpDown:
        return true;
    case ControlKind::Timer:
    case ControlKind::Image:
    case ControlKind::ColorDialog:
        return false;
    }
    return false;
}

bool HasNativeControls(const FormDesign& design) {
    return std::any_of(design.controls.begin(), design.controls.end(),
                       [](const ControlDesign& control) { return HasNativeWindow(control.kind); });
}

std::string VisibleCaption(const char* caption) {
    std::string text;
    if (caption == nullptr) return text;
    for (const char* c = caption; *c != '\0'; ++c) {
        if (*c == '&') {
            if (c[1] != '&') continue;
            ++c;
        }
        text += *c;
    }
    return text;
}

std::vector<ControlPlace> PlaceControls(const FormDesign& design, int dpi,
                                        const TextMeasure& measure) {
    std::vector<ControlPlace> places;
    for (const ControlDesign& control : design.controls) {
        if (!HasNativeWindow(control.kind)) continue;
        places.push_back({&control, DesignPlace(design, control, dpi)});
    }
    for (ControlPlace& place : places) {
        if (place.design->kind != ControlKind::Label) continue;
        const Rect* frame = nullptr;
        for (const ControlPlace& other : places) {
            if (other.design->kind == ControlKind::Frame && place.design->container != nullptr &&
                std::strcmp(other.design->name, place.design->container) == 0) {
                frame = &other.rect;
            }
        }
        SizeLabel(place, frame, measure);
    }
    for (const ControlPlace& place : places) {
        if (place.design->kind == ControlKind::Label) FitIntoGaps(places, place, measure);
    }
    return places;
}

}  // namespace velk::forms
