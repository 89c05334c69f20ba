#include <windows.h>

#include "platform/win32/picture_surface.h"

#include "platform/shown_images.h"
#include "platform/win32/form_painter.h"
#include "platform/win32/pictures.h"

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
    for (const forms::ShownImage& image : forms::ShownImages(form_.Controls())) {
        shown.push_back(image.bounds);
    }
    return shown;
}

}  // namespace velk::win32
