#include "platform/linux/jpeg_picture.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <functional>

#include <jpeglib.h>

#include "platform/linux/jpeg_library.h"

namespace velk::linux_common {
namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// It jumps back into Decode, whose frame holds nothing that needs a
// destructor across the jump (the picture's vector lives in the caller).
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatalError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (a corrupt byte the decoder worked around) are not printed: the
// picture still decodes, and a module's standard error is shown on screen.
void OnMessage(j_common_ptr, int) {}

// Where the rows go: asked for each row in turn, top to bottom, once the
// header gives the picture's size, for memory for that row's width x
// perPixel `Element`s, or nullptr.
template <typename Element>
using Destination = std::function<Element*(int width, int height, int row)>;

// The decoding proper, in a frame whose locals are all trivial, so that the
// long jump out of libjpeg skips no destructor: the memory the rows go to
// belongs to the caller.
template <typename Element>
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> file,
            J_COLOR_SPACE space, const Destination<Element>& destination) {
    if (setjmp(errors.jump) != 0) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = space;
    jpeg_start_decompress(&info);
    const auto width = static_cast<int>(info.output_width);
    const auto height = static_cast<int>(info.output_height);
    while (info.output_scanline < info.output_height) {
        Element* pixels = destination(width, height, static_cast<int>(info.output_scanline));
        if (pixels == nullptr) {
            std::snprintf(errors.message, sizeof errors.message, "no memory for its pixels");
            return false;
        }
        auto row = reinterpret_cast<JSAMPROW>(pixels);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Sets up the decoder with the program's error handling around Decode.
template <typename Element>
bool DecodeInto(std::span<const uint8_t> file, std::string& error, J_COLOR_SPACE space,
                const Destination<Element>& destination) {
    if (!OpenLibJpeg(error)) return false;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;
    const bool decoded =
        !file.empty() && Decode(info, errors, file, space, destination);
    jpeg_destroy_decompress(&info);
    if (!decoded) error = file.empty() ? "no picture data" : errors.message;
    return decoded;
}

// DecodeInto a picture that holds its rows in a vector.
template <typename Picture, typename Element>
std::optional<Picture> DecodeAs(std::span<const uint8_t> file, std::string& error,
                                J_COLOR_SPACE space, size_t perPixel,
                                std::vector<Element> Picture::*pixels) {
    Picture picture;
    const Destination<Element> into = [&](int width, int height, int row) {
        const size_t rowElements = static_cast<size_t>(width) * perPixel;
        if (row == 0) {
            picture.width = width;
            picture.height = height;
            (picture.*pixels).resize(rowElements * static_cast<size_t>(height));
        }
        return (picture.*pixels).data() + static_cast<size_t>(row) * rowElements;
    };
    if (!DecodeInto(file, error, space, into)) return std::nullopt;
    return picture;
}

// 0x00RRGGBB in memory: blue first on a little-endian machine.
constexpr J_COLOR_SPACE kWordOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

}  // namespace

std::optional<RgbPicture> DecodeJpeg(std::span<const uint8_t> file, std::string& error) {
    return DecodeAs(file, error, JCS_RGB, 3, &RgbPicture::rgb);
}

std::optional<forms::Picture> DecodeJpegToWords(std::span<const uint8_t> file, std::string& error) {
    return DecodeAs(file, error, kWordOrder, 1, &forms::Picture::words);
}

bool DecodeJpegIntoWords(std::span<const uint8_t> file, std::string& error,
                         const std::function<uint32_t*(int width, int height, int row)>& destination) {
    return DecodeInto(file, error, kWordOrder, destination);
}

}  // namespace velk::linux_common
