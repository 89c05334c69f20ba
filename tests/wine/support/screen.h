// Windows test support: what is on the screen, read from outside the
// program under test (the same values as an X screenshot of the display).
//
//   ScreenSize()           the primary screen in pixels
//   ScreenPixel(x, y)      one pixel as COLORREF 0x00BBGGRR, the form of
//                          the program's BgColor setting
//   Screenshot::Capture()  the whole screen at once; At(x, y) as above,
//                          SaveBmp(path) writes a 24-bit BMP for a human
//                          to look at when a test fails
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velk::wine {

SIZE ScreenSize();
COLORREF ScreenPixel(int x, int y);

class Screenshot {
public:
    static Screenshot Capture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    bool SaveBmp(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;  // top-down rows of 0x00RRGGBB (DIB order)
};

}  // namespace velk::wine
