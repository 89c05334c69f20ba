// The pictures of a form's image controls, decoded once for its window:
// each design names a built-in JPEG (an RCDATA resource of the executable),
// which becomes a 24-bit top-down DIB section.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/win32/handles.h"

namespace velk::win32 {

struct Picture {
    UniqueBitmap bitmap;
    int width = 0;
    int height = 0;
};

// One entry per control of the form, by its place in the design; controls
// without a picture get an empty entry. A picture that cannot be found or
// decoded raises InvalidPropertyValue.
std::vector<Picture> DecodeFormPictures(const forms::Form& form);

// Whether any image control of the form's design names a picture.
bool HasPictures(const forms::Form& form);

}  // namespace velk::win32
