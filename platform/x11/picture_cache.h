// The built-in pictures of one connection, each decoded and converted when
// a window shows it, and kept only while it shows: the slideshow shows one
// photograph at a time, so holding all nine converted would cost about
// 2 MB for pictures that are not on the screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/server_image.h"

namespace velk::x11 {

class PictureCache {
public:
    explicit PictureCache(const ImageTarget& target) : target_(target) {}

    // The picture the design names; raises InternalError naming it if it is
    // not built in or does not decode.
    const ServerImage& Get(const std::string& name);
    // Lets go of every picture not named in `shown`.
    void KeepOnly(const std::vector<std::string>& shown);

private:
    ImageTarget target_;
    std::map<std::string, std::unique_ptr<ServerImage>, std::less<>> images_;
};

}  // namespace velk::x11
