// What a form's window shows: its background colour and the pictures of
// its visible images, painted from the form's state (which image shows
// where is the form's; the net change after each event is the portable
// layer's, platform/repaint.h). The surface owns the decoded pictures and
// decides when they are decoded: once the window's first frame, background
// only, is on the screen, so the screen is covered at once.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/picture.h"
#include "platform/rect.h"

namespace velk::win32 {

class PictureSurface {
public:
    explicit PictureSurface(const forms::Form& form);

    // Paints `area` (client pixels) into `target`: every visible image's
    // picture over the background colour, each pixel once.
    void Paint(HDC target, const RECT& area, COLORREF background) const;

    // The design has pictures that are not decoded yet.
    bool DecodeDue() const { return decodeDue_; }
    // Decodes the pictures (once; later calls do nothing) and returns where
    // they now show. A picture that cannot be found or decoded raises
    // InvalidPropertyValue.
    std::vector<forms::Rect> Decode();

private:
    const forms::Form& form_;
    std::vector<forms::Picture> pictures_;  // by the controls' places; empty until decoded
    bool decodeDue_;
};

}  // namespace velk::win32
