#include <windows.h>

#include "platform/win32/picture_surface.h"

#include "platform/win32/form_painter.h"

namespace velk::win32 {

PictureSurface::PictureSurface(const forms::Form& form)
    : form_(form), pictures_(form.Controls().size()), decodeDue_(HasPictures(form)) {}

void PictureSurface::Paint(HDC target, const RECT& area, COLORREF background) const {
    PaintForm(target, area, form_, background, pictures_);
}

std::vector<forms::Rect> PictureSurface::Decode() {
    if (!decodeDue_) return {};
    decodeDue_ = false;
    pictures_ = DecodeFormPictures(form_);
    std::vector<forms::Rect> shown;
    for (const auto& control : form_.Controls()) {
        const auto* image = dynamic_cast<const forms::Image*>(control.get());
        if (image != nullptr && image->Visible()) shown.push_back(image->Bounds());
    }
    return shown;
}

}  // namespace velk::win32
