/*
 * Decodes JPEG data with stb_image into tightly packed RGB rows and keeps the embedded pictures in
 * a cache for the life of the test program. Photograph maps an index to a name and goes through
 * Picture, which decodes on first use and throws if that fails.
 */
#include "support/reference_decoder.h"

#include <stb/stb_image.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "platform/linux/embedded_pictures.h"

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

const linux_common::RgbPicture& Picture(const std::string& name) {
    // A map's elements stay in place when others are added, so references returned earlier remain
    // valid.
    static std::map<std::string, linux_common::RgbPicture> decoded;
    auto found = decoded.find(name);
    if (found == decoded.end()) {
        std::string error;
        auto picture = DecodeWithReference(linux_common::EmbeddedPicture(name), error);
        if (!picture) throw std::runtime_error("picture " + name + ": " + error);
        found = decoded.emplace(name, std::move(*picture)).first;
    }
    return found->second;
}

const linux_common::RgbPicture& Photograph(int index) {
    return Picture("PHOTO" + std::to_string(index));
}

}  // namespace velk::linux_test
