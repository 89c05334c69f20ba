// The one paint routine of a form's window, for the screen (WM_PAINT) and
// for a caller's DC (WM_PRINTCLIENT) alike.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/win32/pictures.h"

namespace velk::win32 {

// Paints `area` (client pixels) of the form into `target`: the background
// colour, then every visible image at its place. The drawing goes to an
// off-screen bitmap first and reaches `target` in one copy, so that a
// picture moving over the background never flickers.
void PaintForm(HDC target, const RECT& area, const forms::Form& form, COLORREF background,
               const std::vector<Picture>& pictures);

}  // namespace velk::win32
