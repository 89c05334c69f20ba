// Reads pixels off the screen, as the user would see them.
#pragma once

#include <windows.h>

#include <vector>

namespace bench {

class ScreenProbe {
public:
    ScreenProbe();
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    COLORREF Pixel(int x, int y) const;
    // Whether (x, y) shows `color` exactly.
    bool Shows(int x, int y, COLORREF color) const { return Pixel(x, y) == color; }
    // Points of a grid with spacing `step` inside `area` that show another colour.
    int CountOtherThan(COLORREF color, const RECT& area, int step) const;

    // One point near the bottom-right corner of every monitor, away from
    // where a saver shows its pictures; the primary monitor's comes first.
    const std::vector<POINT>& MonitorProbes() const { return monitorProbes_; }
    // Whether every monitor shows `color` at its probe, and whether any does.
    bool EveryMonitorShows(COLORREF color) const;
    bool AnyMonitorShows(COLORREF color) const;

private:
    HDC screen_;
    int width_;
    int height_;
    std::vector<POINT> monitorProbes_;
};

}  // namespace bench
