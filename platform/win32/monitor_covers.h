// The plain windows that cover every monitor but the primary while the
// saver runs: filled with the cover window's background colour, topmost,
// without a pointer of their own, never activated. Their input goes on to
// the cover window, its positions converted into the cover window's client
// coordinates, so the cover window's own rules decide what ends the saver.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/monitor_layout.h"
#include "platform/win32/handles.h"

namespace velk::win32 {

// The monitors as the system reports them, in physical pixels.
std::vector<forms::Monitor> CurrentMonitors();

class MonitorCovers {
public:
    // Covers the other monitors of the current layout at once.
    MonitorCovers(HWND cover, COLORREF color);
    ~MonitorCovers();
    MonitorCovers(const MonitorCovers&) = delete;
    MonitorCovers& operator=(const MonitorCovers&) = delete;

    // The monitor layout changed: cover what is there now.
    void Follow();
    void SetColor(COLORREF color);

private:
    struct Cover {
        UniqueHwnd window;
        forms::Rect area;
    };
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UniqueHwnd Open(const forms::Rect& area);

    HWND cover_;
    COLORREF color_;
    std::vector<Cover> covers_;
};

}  // namespace velk::win32
