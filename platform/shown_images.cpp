#include "platform/shown_images.h"

namespace velk::forms {

void ShownImages(const std::vector<std::unique_ptr<Control>>& controls,
                 std::vector<ShownImage>& shown) {
    shown.clear();
    for (const auto& control : controls) {
        if (control->Kind() != ControlKind::Image || !control->Visible()) continue;
        const auto& image = static_cast<const Image&>(*control);
        const char* picture = image.Design().picture;
        shown.push_back({&image, picture != nullptr && *picture != '\0' ? picture : nullptr,
                         image.Bounds()});
    }
}

std::vector<ShownImage> ShownImages(const std::vector<std::unique_ptr<Control>>& controls) {
    std::vector<ShownImage> shown;
    ShownImages(controls, shown);
    return shown;
}

}  // namespace velk::forms
