#include "tests/wine/support/screen.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/win32/handles.h"

namespace velk::wine {

namespace {

// The screen DC belongs to the window manager; it is released, not deleted.
struct ScreenDc {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDc() { ::ReleaseDC(nullptr, dc); }
};

}  // namespace

SIZE ScreenSize() { return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

COLORREF ScreenPixel(int x, int y) {
    ScreenDc screen;
    return ::GetPixel(screen.dc, x, y);
}

Screenshot Screenshot::Capture() {
    Screenshot shot;
    const SIZE size = ScreenSize();
    shot.width_ = size.cx;
    shot.height_ = size.cy;
    shot.pixels_.resize(static_cast<size_t>(size.cx) * size.cy);

    ScreenDc screen;
    win32::UniqueHdc memory(::CreateCompatibleDC(screen.dc));
    win32::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.dc, size.cx, size.cy));
    if (!memory || !bitmap) throw std::runtime_error("cannot allocate a screen copy");
    {
        win32::ScopedSelect select(memory.get(), bitmap.get());
        ::BitBlt(memory.get(), 0, 0, size.cx, size.cy, screen.dc, 0, 0, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(memory.get(), bitmap.get(), 0, size.cy, shot.pixels_.data(), &info,
                DIB_RGB_COLORS);
    return shot;
}

COLORREF Screenshot::At(int x, int y) const {
    const uint32_t pixel = pixels_.at(static_cast<size_t>(y) * width_ + x);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool Screenshot::SaveBmp(const std::string& path) const {
    const int rowBytes = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = -height_;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rowBytes) * height_;

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out) return false;
    std::fwrite(&file, sizeof file, 1, out.get());
    std::fwrite(&header, sizeof header, 1, out.get());
    std::vector<unsigned char> row(rowBytes, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
            row[x * 3 + 0] = pixel & 0xFF;
            row[x * 3 + 1] = (pixel >> 8) & 0xFF;
            row[x * 3 + 2] = (pixel >> 16) & 0xFF;
        }
        if (std::fwrite(row.data(), 1, row.size(), out.get()) != row.size()) return false;
    }
    return true;
}

}  // namespace velk::wine
