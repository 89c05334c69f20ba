/*
 * Decodes an embedded picture when it is first asked for and keeps its pixmap by name, so that
 * later requests skip the decoding.
 */
#include "platform/x11/picture_cache.h"

#include "platform/errors.h"
#include "platform/x11/embedded_pictures.h"
#include "platform/x11/jpeg_picture.h"

namespace velk::x11 {

const ServerPixmap& PictureCache::Get(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return *found->second;
    const auto file = EmbeddedPicture(name);
    std::string error;
    std::unique_ptr<ServerPixmap> image;
    if (takesWords_) {
        if (const auto picture = DecodeJpegToWords(file, error)) {
            image = std::make_unique<ServerPixmap>(target_, *picture);
        }
    } else if (const auto picture = DecodeJpeg(file, error)) {
        image = std::make_unique<ServerPixmap>(target_, *picture);
    }
    // Throws before anything is stored, so a later request tries the decoding again.
    if (!image) {
        throw RuntimeError(ErrorNumber::InternalError, "picture " + name + ": " + error);
    }
    // The map holds pointers, so the returned reference outlasts the adding of further pictures.
    return *images_.emplace(name, std::move(image)).first->second;
}

}  // namespace velk::x11
