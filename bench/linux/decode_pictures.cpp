// Decodes the program's ten built-in pictures once, with the program's own
// decoder, and prints the CPU time that took in milliseconds. That one-time
// cost is what the program has at the start and the baselines do not: the
// benchmark measures it alone and adds it to the baseline's.
#include <time.h>

#include <cstdio>
#include <string>

#include "platform/linux/embedded_pictures.h"
#include "platform/linux/jpeg_picture.h"

namespace {

double CpuNowMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main() {
    const char* const names[] = {"PHOTO1", "PHOTO2", "PHOTO3", "PHOTO4", "PHOTO5",
                                 "PHOTO6", "PHOTO7", "PHOTO8", "PHOTO9", "LOGO"};
    size_t pixels = 0;
    const double before = CpuNowMs();
    for (const char* name : names) {
        std::string error;
        const auto picture = velk::linux_common::DecodeJpegToWords(
            velk::linux_common::EmbeddedPicture(name), error);
        if (!picture) {
            std::fprintf(stderr, "decode_pictures: %s: %s\n", name, error.c_str());
            return 1;
        }
        pixels += picture->words.size();
    }
    const double ms = CpuNowMs() - before;
    std::printf("%.3f\n", ms);
    std::fprintf(stderr, "decode_pictures: %zu pixels in %.3f ms of CPU\n", pixels, ms);
    return 0;
}
