#include "support/reference_decoder.h"

#include <stb/stb_image.h>

#include <memory>

namespace velk::linux_test {

std::optional<linux_common::RgbPicture> DecodeWithReference(std::span<const uint8_t> file,
                                                            std::string& error) {
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                              &channels, 3),
        &stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    linux_common::RgbPicture picture{width, height, {}};
    picture.rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 3);
    return picture;
}

}  // namespace velk::linux_test
