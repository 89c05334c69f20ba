// The built-in pictures of one connection, each decoded and converted the
// first time a window shows it, then kept for the rest of the run.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/x11/server_image.h"

namespace velk::x11 {

class PictureCache {
public:
    explicit PictureCache(const ImageTarget& target) : target_(target) {}

    // The picture the design names; raises InternalError naming it if it is
    // not built in or does not decode.
    const ServerImage& Get(const std::string& name);
    // Whether the images went into shared memory (for the tests' log).
    bool SharedMemory() const { return target_.sharedMemory; }

private:
    ImageTarget target_;
    std::map<std::string, std::unique_ptr<ServerImage>, std::less<>> images_;
};

}  // namespace velk::x11
