// Decodes the program's ten built-in pictures once, with the program's own
// decoder, and prints the CPU time that took in milliseconds. That one-time
// cost is what the program has at the start and the baselines do not: the
// benchmark measures it alone and adds it to the baseline's.
//
//   velk_decode_pictures [--keep]
//
// Each picture's memory is freed before the next is decoded, so the later
// ones reuse its pages; with --keep every picture keeps memory of its own
// to the end, as a program that shows them again keeps them.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/linux/embedded_pictures.h"
#include "platform/linux/jpeg_picture.h"

namespace {

double CpuNowMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1 && std::strcmp(argv[1], "--keep") == 0;
    std::vector<velk::forms::Picture> kept;
    kept.reserve(10);
    const char* const names[] = {"PHOTO1", "PHOTO2", "PHOTO3", "PHOTO4", "PHOTO5",
                                 "PHOTO6", "PHOTO7", "PHOTO8", "PHOTO9", "LOGO"};
    size_t pixels = 0;
    const double before = CpuNowMs();
    for (const char* name : names) {
        std::string error;
        auto picture = velk::linux_common::DecodeJpegToWords(
            velk::linux_common::EmbeddedPicture(name), error);
        if (!picture) {
            std::fprintf(stderr, "decode_pictures: %s: %s\n", name, error.c_str());
            return 1;
        }
        pixels += picture->words.size();
        if (keep) kept.push_back(std::move(*picture));
    }
    const double ms = CpuNowMs() - before;
    std::printf("%.3f\n", ms);
    std::fprintf(stderr, "decode_pictures: %zu pixels in %.3f ms of CPU\n", pixels, ms);
    return 0;
}
