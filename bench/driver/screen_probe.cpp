#include "screen_probe.h"

namespace bench {
namespace {

constexpr int kProbeInset = 16;

BOOL CALLBACK AddProbe(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    auto& probes = *reinterpret_cast<std::vector<POINT>*>(list);
    const POINT probe{info.rcMonitor.right - kProbeInset, info.rcMonitor.bottom - kProbeInset};
    if (info.dwFlags & MONITORINFOF_PRIMARY) {
        probes.insert(probes.begin(), probe);
    } else {
        probes.push_back(probe);
    }
    return TRUE;
}

}  // namespace

ScreenProbe::ScreenProbe()
    : screen_(GetDC(nullptr)),
      width_(GetSystemMetrics(SM_CXSCREEN)),
      height_(GetSystemMetrics(SM_CYSCREEN)) {
    EnumDisplayMonitors(nullptr, nullptr, &AddProbe, reinterpret_cast<LPARAM>(&monitorProbes_));
    if (monitorProbes_.empty()) monitorProbes_.push_back({width_ - kProbeInset, height_ - kProbeInset});
}

bool ScreenProbe::EveryMonitorShows(COLORREF color) const {
    for (const POINT& p : monitorProbes_) {
        if (!Shows(p.x, p.y, color)) return false;
    }
    return true;
}

bool ScreenProbe::AnyMonitorShows(COLORREF color) const {
    for (const POINT& p : monitorProbes_) {
        if (Shows(p.x, p.y, color)) return true;
    }
    return false;
}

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
