// A window's design as data: the window's own settings and one row per
// control, in the order the design lists them. The forms layer builds the
// window and its controls from these tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/color.h"

namespace velk::forms {

enum class Unit { Pixel, Twip };
enum class BorderStyle { None, Sizable };
enum class WindowState : int16_t { Normal = 0, Minimized = 1, Maximized = 2 };

enum class ControlKind {
    Timer,
    Image,
    Frame,
    Label,
    TextBox,
    OptionButton,
    CommandButton,
    UpDown,       // the up-down arrows coupled to a buddy text box
    ColorDialog,  // invisible; opens the system colour chooser
};

// The mouse pointer over a window: the arrow, or none of its own, so that
// the pointer keeps the shape it came with (for a window that hides it).
enum class Pointer { Arrow, None };

inline constexpr int16_t kNoIndex = -1;

struct ControlDesign {
    const char* name;
    ControlKind kind;
    int16_t index = kNoIndex;         // element of a control array, or kNoIndex
    const char* container = nullptr;  // a frame's name; nullptr: the window
    const char* caption = nullptr;    // caption or text; an '&' marks the access key
    int left = 0, top = 0, width = 0, height = 0;  // in the window's unit
    int tabIndex = -1;                // -1: takes no place in the tab order
    const char* picture = nullptr;    // name of a built-in picture (images)
    bool visible = true;
    bool stretch = false;             // images: picture scaled to the control
    int32_t interval = 0;             // timers: milliseconds, 0 = no ticks
    bool enabled = true;
    bool selected = false;            // option buttons
    bool autoSize = false;            // labels sized to their caption
    bool isDefault = false;           // command button pressed by Enter
    const char* toolTip = nullptr;
    const char* buddy = nullptr;      // up-down: the text box it steps
    int32_t minValue = 0, maxValue = 10, increment = 1, initialValue = 0;  // up-down
};

// Both controls stand in the same container: the same frame, or both
// directly on the window. Option buttons of one container form a group.
inline bool SameContainer(const ControlDesign& a, const ControlDesign& b) {
    if (a.container == nullptr || b.container == nullptr) return a.container == b.container;
    return std::string_view(a.container) == b.container;
}

struct FormDesign {
    const char* name;
    const char* caption;
    BorderStyle border;
    WindowState windowState;
    Unit unit;
    bool systemBackColor;  // true: the platform's dialog colour, backColor unused
    Color backColor;
    int left, top;                    // in twips on the design screen
    int clientWidth, clientHeight;    // in the window's unit
    bool hasIcon;                     // the program's icon
    Pointer pointer = Pointer::Arrow;
    std::span<const ControlDesign> controls;
};

}  // namespace velk::forms
