#include "platform/x11/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace velk::x11 {
namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// It jumps back into DecodeJpeg, whose frame holds nothing that needs a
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

// The decoding proper, in a frame whose locals are all trivial, so that the
// long jump out of libjpeg skips no destructor. Rows go into `pixels`, which
// the caller has sized once the header is read.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> file,
            RgbPicture& picture) {
    if (setjmp(errors.jump) != 0) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + static_cast<size_t>(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<RgbPicture> DecodeJpeg(std::span<const uint8_t> file, std::string& error) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;
    RgbPicture picture;
    const bool decoded = !file.empty() && Decode(info, errors, file, picture);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        error = file.empty() ? "no picture data" : errors.message;
        return std::nullopt;
    }
    return picture;
}

}  // namespace velk::x11
