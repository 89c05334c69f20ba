// The one paint routine of a form's window, for the screen (WM_PAINT) and
// for a caller's DC (WM_PRINTCLIENT) alike.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/picture.h"

namespace velk::win32 {

// Paints `area` (client pixels) of the form into `target`: every visible
// image at its place over the background colour. Each pixel is drawn once,
// straight into `target`, so nothing flickers and no off-screen copy of the
// area is needed (a full-screen one would cost 4 bytes a pixel, 5 MB at
// 1280 x 1024, at every full repaint). The target's clipping limits the
// work to what needs painting.
void PaintForm(HDC target, const RECT& area, const forms::Form& form, COLORREF background,
               const std::vector<forms::Picture>& pictures);

}  // namespace velk::win32
