#include "platform/x11/picture_cache.h"

#include "platform/errors.h"
#include "platform/x11/embedded_pictures.h"
#include "platform/x11/jpeg_picture.h"

namespace velk::x11 {

const ServerPixmap& PictureCache::Get(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return *found->second;
    std::string error;
    const auto picture = DecodeJpeg(EmbeddedPicture(name), error);
    if (!picture) {
        throw RuntimeError(ErrorNumber::InternalError, "picture " + name + ": " + error);
    }
    auto image = std::make_unique<ServerPixmap>(target_, *picture);
    return *images_.emplace(name, std::move(image)).first->second;
}

}  // namespace velk::x11
