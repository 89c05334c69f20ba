// The built-in pictures of one connection, each decoded, converted and
// uploaded to the server the first time a window shows it, and kept there
// as a pixmap until the connection ends. The program itself keeps no
// pixels: the decoder and the converted copy go as soon as the pixmap is
// made, so a later showing of the picture costs only the server's copy.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/x11/server_pixmap.h"

namespace velk::x11 {

class PictureCache {
public:
    explicit PictureCache(const ImageTarget& target) : target_(target) {}

    // The picture the design names; raises InternalError naming it if it is
    // not built in or does not decode.
    const ServerPixmap& Get(const std::string& name);
    // Whether Get has the picture already, and so costs nothing.
    bool Has(const std::string& name) const { return images_.contains(name); }

private:
    ImageTarget target_;
    std::map<std::string, std::unique_ptr<ServerPixmap>, std::less<>> images_;
};

}  // namespace velk::x11
