#include "screen_probe.h"

namespace bench {

ScreenProbe::ScreenProbe()
    : screen_(GetDC(nullptr)),
      width_(GetSystemMetrics(SM_CXSCREEN)),
      height_(GetSystemMetrics(SM_CYSCREEN)) {}

ScreenProbe::~ScreenProbe() { ReleaseDC(nullptr, screen_); }

COLORREF ScreenProbe::Pixel(int x, int y) const { return GetPixel(screen_, x, y); }

int ScreenProbe::CountOtherThan(COLORREF color, const RECT& area, int step) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; y += step) {
        for (int x = area.left; x < area.right; x += step) {
            if (Pixel(x, y) != color) ++count;
        }
    }
    return count;
}

}  // namespace bench
