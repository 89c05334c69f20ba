#include "platform/linux/jpeg_library.h"

#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "platform/linux/shared_library.h"

namespace velk::linux_common {
namespace {

// Every libjpeg function the decoder calls. A call that is not listed here
// fails to link, since the program does not link the library.
#define VELK_JPEG_FUNCTIONS(F)                                                            \
    F(jpeg_std_error) F(jpeg_CreateDecompress) F(jpeg_mem_src) F(jpeg_read_header)         \
    F(jpeg_start_decompress) F(jpeg_read_scanlines) F(jpeg_finish_decompress)              \
    F(jpeg_destroy_decompress)

struct Functions {
#define VELK_POINTER(name) decltype(&::name) name = nullptr;
    VELK_JPEG_FUNCTIONS(VELK_POINTER)
#undef VELK_POINTER
};

// Open until the process ends.
std::unique_ptr<SharedLibrary> library;
Functions jpeg;

std::string Load() {
    std::string error;
    if (!(library = SharedLibrary::Open("libjpeg.so.62", error))) return error;
#define VELK_FIND(name) \
    if (!library->Find(#name, jpeg.name, error)) return error;
    VELK_JPEG_FUNCTIONS(VELK_FIND)
#undef VELK_FIND
    return {};
}

}  // namespace

bool OpenLibJpeg(std::string& error) {
    static const std::string failure = Load();
    error = failure;
    return failure.empty();
}

}  // namespace velk::linux_common

// The forwarders, with libjpeg's own declarations: the compiler rejects one
// whose parameters differ from the library's.
using velk::linux_common::jpeg;

extern "C" {

jpeg_error_mgr* jpeg_std_error(jpeg_error_mgr* errors) { return jpeg.jpeg_std_error(errors); }
void jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size) {
    jpeg.jpeg_CreateDecompress(info, version, size);
}
void jpeg_mem_src(j_decompress_ptr info, const unsigned char* file, unsigned long size) {
    jpeg.jpeg_mem_src(info, file, size);
}
int jpeg_read_header(j_decompress_ptr info, boolean requireImage) {
    return jpeg.jpeg_read_header(info, requireImage);
}
boolean jpeg_start_decompress(j_decompress_ptr info) { return jpeg.jpeg_start_decompress(info); }
JDIMENSION jpeg_read_scanlines(j_decompress_ptr info, JSAMPARRAY rows, JDIMENSION count) {
    return jpeg.jpeg_read_scanlines(info, rows, count);
}
boolean jpeg_finish_decompress(j_decompress_ptr info) { return jpeg.jpeg_finish_decompress(info); }
void jpeg_destroy_decompress(j_decompress_ptr info) { jpeg.jpeg_destroy_decompress(info); }

}  // extern "C"
