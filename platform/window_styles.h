// The style bits of a form's native window as the window manager reports
// them, by the numbers Windows gives them. The Win32 backend creates its
// windows with exactly these, and the test backend reports them, so that a
// test of the program reads what the real window holds.
#pragma once

#include <cstdint>

#include "platform/design.h"

namespace velk::forms {

inline constexpr int32_t kChildStyle = 0x40000000;  // lives inside another window
inline constexpr int32_t kVisibleStyle = 0x10000000;
inline constexpr int32_t kClipSiblingsStyle = 0x04000000;
inline constexpr int32_t kClipChildrenStyle = 0x02000000;
inline constexpr int32_t kFramedWindowStyle = 0x00CF0000;  // title bar, sizing border, buttons

// A form's window once created, still hidden. A frameless window has no
// border and no caption, and clips its children; a framed one has the
// usual title bar and sizing border, and does not clip its children (a
// frame draws only its border and caption, so the window's own paint has
// to show through inside it). Windows clips the siblings of every
// top-level window whatever it is asked for, so that bit is always set.
constexpr int32_t CreatedWindowStyle(const FormDesign& design) {
    return design.border == BorderStyle::None ? kClipChildrenStyle | kClipSiblingsStyle
                                              : kFramedWindowStyle | kClipSiblingsStyle;
}

}  // namespace velk::forms
