#include <windows.h>

#include "platform/win32/form_painter.h"

#include "platform/shown_images.h"
#include "platform/win32/pictures.h"
#include "platform/win32/rect_conversion.h"

namespace velk::win32 {
namespace {

// Draws the image's picture and returns the rectangle it covered.
RECT DrawImage(HDC target, const forms::Image& image, const forms::Picture& picture) {
    const forms::Rect bounds = image.Bounds();
    const int width = bounds.Width();
    const int height = bounds.Height();
    if (image.Stretch() && (width != picture.width || height != picture.height)) {
        const BITMAPINFO header = DibHeader(picture, picture.height);
        ::SetStretchBltMode(target, COLORONCOLOR);
        ::StretchDIBits(target, bounds.left, bounds.top, width, height, 0, 0, picture.width,
                        picture.height, picture.words.data(), &header, DIB_RGB_COLORS, SRCCOPY);
        return ToRECT(bounds);
    }
    // Unstretched, the picture shows at its natural size, cut to the control:
    // its top rows, so that the source is a whole DIB of its own.
    const int shownWidth = width < picture.width ? width : picture.width;
    const int shownHeight = height < picture.height ? height : picture.height;
    if (shownWidth <= 0 || shownHeight <= 0) {
        return {bounds.left, bounds.top, bounds.left, bounds.top};
    }
    const BITMAPINFO header = DibHeader(picture, shownHeight);
    ::StretchDIBits(target, bounds.left, bounds.top, shownWidth, shownHeight, 0, 0, shownWidth,
                    shownHeight, picture.words.data(), &header, DIB_RGB_COLORS, SRCCOPY);
    return {bounds.left, bounds.top, bounds.left + shownWidth, bounds.top + shownHeight};
}

}  // namespace

void PaintForm(HDC target, const RECT& area, const forms::Form& form, COLORREF background,
               const std::vector<forms::Picture>& pictures) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    // The caller's clipping and brush colour are put back afterwards.
    const int saved = ::SaveDC(target);
    // From the top of the stack down: each picture is drawn, then cut out of
    // what is left to paint, so lower ones and the background never draw
    // over it and no pixel is drawn twice.
    const std::vector<forms::ShownImage> shown = forms::ShownImages(form.Controls());
    for (auto image = shown.rbegin(); image != shown.rend(); ++image) {
        const forms::Picture& picture = pictures[static_cast<size_t>(image->image->Ordinal())];
        if (picture.Empty()) continue;
        const RECT rect = ToRECT(image->bounds);
        RECT visible;
        if (!::IntersectRect(&visible, &rect, &area)) continue;
        const RECT drawn = DrawImage(target, *image->image, picture);
        ::ExcludeClipRect(target, drawn.left, drawn.top, drawn.right, drawn.bottom);
    }
    ::SetDCBrushColor(target, background);
    ::FillRect(target, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::RestoreDC(target, saved);
}

}  // namespace velk::win32
