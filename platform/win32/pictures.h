// The pictures of a form's image controls, decoded once while its window is
// created: each design names a built-in JPEG (an RCDATA resource of the
// executable), which becomes a 32-bit top-down DIB section.
#pragma once

#include <windows.h>

#include <exception>
#include <vector>

#include "platform/form.h"
#include "platform/win32/handles.h"

namespace velk::win32 {

struct Picture {
    UniqueBitmap bitmap;
    int width = 0;
    int height = 0;
};

// Decodes the pictures of a form's image controls on a thread of its own,
// so that the decoding overlaps the window's creation, which mostly waits
// for the display. Only the design's resource names cross to that thread;
// it hands back bitmaps and touches nothing else of the program.
class PictureDecoding {
public:
    // Starts decoding the pictures the form's design names; a design
    // without pictures starts nothing.
    explicit PictureDecoding(const forms::Form& form);
    // Waits for a decoding still under way.
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // Waits for the decoding and gives its result: one entry per control of
    // the form, by its place in the design; controls without a picture get
    // an empty entry. A picture that cannot be found or decoded raises
    // InvalidPropertyValue here. Called once.
    std::vector<Picture> Take();

private:
    struct Job {
        size_t place;
        const char* resource;
    };
    static unsigned __stdcall Run(void* self);
    void Decode();
    void Wait();

    std::vector<Job> jobs_;
    std::vector<Picture> pictures_;
    std::exception_ptr error_;
    UniqueKernelHandle thread_;
};

}  // namespace velk::win32
