#include <windows.h>

#include "platform/win32/form_painter.h"

namespace velk::win32 {
namespace {

void DrawImage(HDC canvas, HDC source, const forms::Image& image, const Picture& picture) {
    if (!picture.bitmap) return;
    const forms::PixelRect bounds = image.Bounds();
    const ScopedSelect select(source, picture.bitmap.get());
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (image.Stretch() && (width != picture.width || height != picture.height)) {
        ::SetStretchBltMode(canvas, COLORONCOLOR);
        ::StretchBlt(canvas, bounds.left, bounds.top, width, height, source, 0, 0,
                     picture.width, picture.height, SRCCOPY);
        return;
    }
    // Unstretched, the picture shows at its natural size, cut to the control.
    ::BitBlt(canvas, bounds.left, bounds.top, width < picture.width ? width : picture.width,
             height < picture.height ? height : picture.height, source, 0, 0, SRCCOPY);
}

}  // namespace

void PaintForm(HDC target, const RECT& area, const forms::Form& form, COLORREF background,
               const std::vector<Picture>& pictures) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;

    const UniqueHdc canvas(::CreateCompatibleDC(target));
    const UniqueBitmap surface(::CreateCompatibleBitmap(target, width, height));
    if (!canvas || !surface) return;
    const ScopedSelect selectSurface(canvas.get(), surface.get());
    // The canvas uses client coordinates; only `area` of it exists.
    ::SetViewportOrgEx(canvas.get(), -area.left, -area.top, nullptr);

    ::SetDCBrushColor(canvas.get(), background);
    ::FillRect(canvas.get(), &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));

    const UniqueHdc source(::CreateCompatibleDC(target));
    for (const auto& control : form.Controls()) {
        const auto* image = dynamic_cast<const forms::Image*>(control.get());
        if (image == nullptr || !image->Visible()) continue;
        const forms::PixelRect bounds = image->Bounds();
        const RECT rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
        RECT visible;
        if (!::IntersectRect(&visible, &rect, &area)) continue;
        DrawImage(canvas.get(), source.get(), *image,
                  pictures[static_cast<size_t>(image->Ordinal())]);
    }

    ::BitBlt(target, area.left, area.top, width, height, canvas.get(), area.left, area.top,
             SRCCOPY);
}

}  // namespace velk::win32
