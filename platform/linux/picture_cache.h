// The built-in pictures of one display connection, each decoded and handed
// to the backend's upload the first time a window shows it, and kept as what
// the upload made (a server-side object: an X pixmap, a shared-memory
// buffer) until the cache goes. The decoder writes the layout the backend
// asks for, so that a backend whose server takes that layout uploads the
// rows as they are; or the backend decodes each itself, a row at a time, on
// to memory it shares with its server (DecodeEmbeddedPictureInto). The cache
// itself keeps no pixels: the decoded rows go as soon as the upload returns,
// so a later showing costs only the server's copy.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/linux/jpeg_picture.h"
#include "platform/linux/row_band.h"
#include "platform/picture.h"

namespace velk::linux_common {

// The two layouts the decoder writes: bytes red, green, blue, or one
// 0x00RRGGBB word a pixel (forms::Picture).
enum class PictureLayout { Rgb, Words };
using DecodedPicture = std::variant<RgbPicture, forms::Picture>;

// The embedded picture a design names, decoded into `layout`; raises
// InvalidPropertyValue, as the Windows program does, naming it if it is not
// built in or does not decode.
DecodedPicture DecodeEmbeddedPicture(const std::string& name, PictureLayout layout);
// The same in the words layout, a row at a time into memory the caller owns
// (see DecodeJpegIntoWords); the same error, the decoder's reason "no memory
// for its pixels" when `destination` gives none.
void DecodeEmbeddedPictureInto(
    const std::string& name,
    const std::function<uint32_t*(int width, int height, int row)>& destination);
// The same handed on a band of rows at a time (RowBand): `begin` is told
// the picture's size once it is known and gives where the bands go, or
// nothing (an empty function) to end the decoding with that error. True
// when every row has gone.
bool DecodeEmbeddedPictureInBands(
    const std::string& name, const std::function<RowBand::Send(int width, int height)>& begin);

template <class Uploaded>
class PictureCache {
public:
    // Makes what the backend keeps of the picture of that name, decoding it
    // itself; raises the program's error when it cannot.
    using Make = std::function<std::unique_ptr<Uploaded>(const std::string& name)>;
    using Upload = std::function<std::unique_ptr<Uploaded>(const DecodedPicture&)>;

    explicit PictureCache(Make make) : make_(std::move(make)) {}
    // The usual making: the picture decoded into `layout` (DecodeEmbeddedPicture)
    // and handed to `upload`.
    PictureCache(PictureLayout layout, Upload upload)
        : make_([layout, upload = std::move(upload)](const std::string& name) {
              return upload(DecodeEmbeddedPicture(name, layout));
          }) {}

    // The picture the design names, uploaded on first use. A name is looked
    // up as it is, without a string made for it at every paint.
    const Uploaded& Get(std::string_view name) {
        auto found = uploaded_.find(name);
        if (found == uploaded_.end()) {
            std::string key(name);
            auto uploaded = make_(key);
            found = uploaded_.emplace(std::move(key), std::move(uploaded)).first;
        }
        return *found->second;
    }
    // Whether Get has the picture already, and so costs nothing.
    bool Has(std::string_view name) const { return uploaded_.find(name) != uploaded_.end(); }

private:
    Make make_;
    std::map<std::string, std::unique_ptr<Uploaded>, std::less<>> uploaded_;
};

}  // namespace velk::linux_common
