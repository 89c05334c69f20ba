#include <windows.h>

#include "platform/win32/form_painter.h"

namespace velk::win32 {
namespace {

// Draws the image's picture and returns the rectangle it covered.
RECT DrawImage(HDC target, HDC source, const forms::Image& image, const Picture& picture) {
    const forms::PixelRect bounds = image.Bounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const ScopedSelect select(source, picture.bitmap.get());
    if (image.Stretch() && (width != picture.width || height != picture.height)) {
        ::SetStretchBltMode(target, COLORONCOLOR);
        ::StretchBlt(target, bounds.left, bounds.top, width, height, source, 0, 0,
                     picture.width, picture.height, SRCCOPY);
        return {bounds.left, bounds.top, bounds.right, bounds.bottom};
    }
    // Unstretched, the picture shows at its natural size, cut to the control.
    const int shownWidth = width < picture.width ? width : picture.width;
    const int shownHeight = height < picture.height ? height : picture.height;
    ::BitBlt(target, bounds.left, bounds.top, shownWidth, shownHeight, source, 0, 0, SRCCOPY);
    return {bounds.left, bounds.top, bounds.left + shownWidth, bounds.top + shownHeight};
}

}  // namespace

void PaintForm(HDC target, const RECT& area, const forms::Form& form, COLORREF background,
               const std::vector<Picture>& pictures) {
    if (area.right <= area.left || area.bottom <= area.top) return;
    // The caller's clipping and brush colour are put back afterwards.
    const int saved = ::SaveDC(target);
    const UniqueHdc source(::CreateCompatibleDC(target));
    // From the top of the stack down: each picture is drawn, then cut out of
    // what is left to paint, so lower ones and the background never draw
    // over it and no pixel is drawn twice.
    const auto& controls = form.Controls();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        const auto* image = dynamic_cast<const forms::Image*>(control->get());
        if (image == nullptr || !image->Visible()) continue;
        const Picture& picture = pictures[static_cast<size_t>(image->Ordinal())];
        if (!picture.bitmap) continue;
        const forms::PixelRect bounds = image->Bounds();
        const RECT rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
        RECT visible;
        if (!::IntersectRect(&visible, &rect, &area)) continue;
        const RECT drawn = DrawImage(target, source.get(), *image, picture);
        ::ExcludeClipRect(target, drawn.left, drawn.top, drawn.right, drawn.bottom);
    }
    ::SetDCBrushColor(target, background);
    ::FillRect(target, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::RestoreDC(target, saved);
}

}  // namespace velk::win32
