// The built-in pictures of one connection, each decoded and uploaded to the
// server the first time a window shows it, and kept there as a pixmap until
// the connection ends. On the usual visual the decoder writes the server's
// layout itself; on any other the rows are converted before the upload.
// The program itself keeps no pixels: the decoded rows go as soon as the
// pixmap is made, so a later showing of the picture costs only the
// server's copy.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/x11/server_pixmap.h"

namespace velk::x11 {

class PictureCache {
public:
    explicit PictureCache(const ImageTarget& target)
        : target_(target), takesWords_(ServerPixmap::TakesWords(target)) {}

    // The picture the design names; raises InternalError naming it if it is
    // not built in or does not decode.
    const ServerPixmap& Get(const std::string& name);
    // Whether Get has the picture already, and so costs nothing.
    bool Has(const std::string& name) const { return images_.contains(name); }

private:
    ImageTarget target_;
    bool takesWords_;  // the decoder writes the target's layout itself
    std::map<std::string, std::unique_ptr<ServerPixmap>, std::less<>> images_;
};

}  // namespace velk::x11
