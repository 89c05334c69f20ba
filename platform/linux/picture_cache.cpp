/*
 * Decodes a built-in picture by name and turns a decoding failure into a RuntimeError. One route
 * returns the whole picture in the layout asked for; the others write rows into memory, the
 * caller's own or a RowBand's. The band route runs on the direct one, so both raise alike.
 */
#include "platform/linux/picture_cache.h"

#include <optional>

#include "platform/errors.h"
#include "platform/linux/embedded_pictures.h"

namespace velk::linux_common {
namespace {

// The error the Windows program raises for a picture it cannot load, with
// the picture's name and the decoder's reason added for the line on
// standard error.
[[noreturn]] void RaiseUndecodable(const std::string& name, const std::string& error) {
    throw RuntimeError(ErrorNumber::InvalidPropertyValue,
                       std::string(DescribeError(ErrorNumber::InvalidPropertyValue)) +
                           ": picture " + name + ": " + error);
}

template <class Picture>
DecodedPicture Decoded(const std::string& name, std::optional<Picture> picture,
                       const std::string& error) {
    if (!picture) RaiseUndecodable(name, error);
    // Moves out of the optional, since returning *picture would copy the pixels.
    return std::move(*picture);
}

}  // namespace

DecodedPicture DecodeEmbeddedPicture(const std::string& name, PictureLayout layout) {
    const auto file = EmbeddedPicture(name);
    std::string error;
    if (layout == PictureLayout::Words) return Decoded(name, DecodeJpegToWords(file, error), error);
    return Decoded(name, DecodeJpeg(file, error), error);
}

void DecodeEmbeddedPictureInto(
    const std::string& name,
    const std::function<uint32_t*(int width, int height, int row)>& destination) {
    std::string error;
    if (!DecodeJpegIntoWords(EmbeddedPicture(name), error, destination))
        RaiseUndecodable(name, error);
}

bool DecodeEmbeddedPictureInBands(
    const std::string& name, const std::function<RowBand::Send(int width, int height)>& begin) {
    std::optional<RowBand> band;
    DecodeEmbeddedPictureInto(name, [&](int width, int height, int row) -> uint32_t* {
        if (row == 0) {
            RowBand::Send send = begin(width, height);
            // A null row ends the decoding and raises, so Finish below is reached only with a band
            // in place.
            if (!send) return nullptr;
            band.emplace(width, height, std::move(send));
        }
        // NextRow gives nullptr once a send has failed, which raises; a failed send of the last
        // band instead makes Finish return false.
        return band->NextRow();
    });
    return band->Finish();
}

}  // namespace velk::linux_common
