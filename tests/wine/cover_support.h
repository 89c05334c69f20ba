// Windows test support for the cover window and preview tests: what the
// saver paints, seen from outside as pixels, and the user input that ends it.
//
//   Image                      a picture as COLORREF pixels (0x00BBGGRR)
//   CaptureScreen()            the whole screen as an Image
//   DecodePicture(name)        a picture of resources/pictures, decoded with
//                              WIC as the program decodes its own copy
//   SaveScreenshot(image, n)   writes n.png into ScreenshotDir() (support/builds.h)
//   FindPicture(image, bg, area)
//                              the bounding box of the pixels in `area`
//                              that differ from the background colour
//   Compare(image, at, picture)
//                              how closely `image` shows `picture` at `at`
//   kPhotographs, kLogoBand    the cover window's pictures and the logo's place
//   IdentifyPhotograph(image, box)
//                              which photograph `image` shows at `box`
//   CaptureSteady()            a screenshot taken between two repaints
//   WaitForPicture(...)        the next steady screen that shows a new picture
//   StoreCoverSettings(...)    the three settings, as a user would store them
//   OpenProcessById(id)        a handle to wait for another program's end
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"

namespace velk::wine {

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(Size(width, height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, COLORREF colour) { pixels_[Index(x, y)] = colour; }

private:
    static size_t Size(int width, int height) { return static_cast<size_t>(width) * height; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// How one picture compares with the screen: the mean of the absolute
// differences over all channels, and the share of pixels in which some
// channel differs by more than the outlier limit.
struct Likeness {
    double meanDifference = 0;
    double outlierShare = 0;
};

// Colour edges in a 4:2:0 JPEG come out a few dozen levels apart from one
// decoder to the next; a picture that matches stays well inside these.
inline constexpr double kMaxMeanDifference = 8.0;
inline constexpr double kMaxOutlierShare = 0.02;
inline constexpr int kOutlierLimit = 64;

// The nine photographs of the cover window, with their natural sizes, and
// the band in which the logo shows (left, top, right, bottom in pixels).
struct Photograph {
    int index;
    const char* file;
    int width;
    int height;
};
inline constexpr Photograph kPhotographs[] = {
    {1, "photo1.jpg", 321, 241}, {2, "photo2.jpg", 220, 164}, {3, "photo3.jpg", 325, 227},
    {4, "photo4.jpg", 262, 210}, {5, "photo5.jpg", 214, 300}, {6, "photo6.jpg", 300, 300},
    {7, "photo7.jpg", 300, 300}, {8, "photo8.jpg", 240, 166}, {9, "photo9.jpg", 155, 244},
};
inline constexpr RECT kLogoBand{448, 8, 760, 32};
inline constexpr const char* kLogoFile = "logo.jpg";
// Photographs are placed with their top-left corner in these ranges.
inline constexpr int kMinLeft = 50, kMaxLeft = 400, kMinTop = 50, kMaxTop = 300;

Image CaptureScreen();
// Two screenshots in a row that agree, so that none shows half a repaint.
// Throws when the screen does not hold still within `timeoutMs`.
Image CaptureSteady(DWORD timeoutMs = 5000);
Image DecodePicture(const std::string& fileName);
bool SaveScreenshot(const Image& image, const std::string& name);
std::string ScreenshotPath(const std::string& name);

std::optional<Box> FindPicture(const Image& image, COLORREF background, const RECT& area);
// The number of pixels in `area` that are not the background colour.
int CountOtherThan(const Image& image, COLORREF background, const RECT& area);
Likeness Compare(const Image& image, const Box& at, const Image& picture);
bool Matches(const Likeness& likeness);
// The index of the photograph whose natural size is the box's and whose
// pixels `image` shows there; 0 when there is none.
int IdentifyPhotograph(const Image& image, const Box& box);

// A screen that shows a picture in the area searched: the box of the
// pixels that differ from the background, and the photograph whose pixels
// fill it (0 when they are none of the photographs).
struct Shown {
    Image screen;
    Box box;
    int photograph = 0;
    // GetTickCount64() once the screen that shows it held still: the
    // change came at most one steady capture (about 0.1 s) before.
    ULONGLONG seenAt = 0;
};
// The next steady screen whose picture in `area` differs from `after` in
// its place or in the photograph (any picture when `after` is null);
// nothing after `timeoutMs`.
std::optional<Shown> WaitForPicture(COLORREF background, const RECT& area, const Shown* after,
                                    DWORD timeoutMs);

// The pictures of the next `ticks` slideshow ticks in `area`, in order (each
// one a change from the one before, the first from `after` when given);
// fewer when one does not come within `eachMs`.
std::vector<Shown> NextPictures(COLORREF background, const RECT& area, int ticks, DWORD eachMs,
                                const Shown* after = nullptr);

// Stores BgColor, ImageDuration and RandomOrder as decimal texts; true when
// all three were stored.
bool StoreCoverSettings(COLORREF background, int imageDuration, int randomOrder);


win32::UniqueKernelHandle OpenProcessById(DWORD processId);
// True once the process has ended within `timeoutMs`; its exit code then
// goes to `exitCode` when given.
bool WaitForProcessEnd(HANDLE process, DWORD timeoutMs, DWORD* exitCode = nullptr);

}  // namespace velk::wine
