// The pictures of a form's image controls, decoded once for its window:
// each design names a built-in JPEG (an RCDATA resource of the executable),
// which becomes a forms::Picture in plain memory, whose words are the rows
// of a 32-bit top-down DIB, drawn with StretchDIBits: no GDI object to hold,
// and nothing to unmap when the saver ends. 32 bits a pixel is the window
// surface's own layout, so a picture is copied to the screen without a
// conversion at every paint.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/picture.h"

namespace velk::win32 {

// The DIB header of the picture's first `rows` rows.
BITMAPINFO DibHeader(const forms::Picture& picture, int rows);

// One entry per control of the form, by its place in the design; controls
// without a picture get an empty entry. A picture that cannot be found or
// decoded raises InvalidPropertyValue.
std::vector<forms::Picture> DecodeFormPictures(const forms::Form& form);

// Whether any image control of the form's design names a picture.
bool HasPictures(const forms::Form& form);

}  // namespace velk::win32
