#include "tests/wine/x_screen.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/wine/support/process.h"

namespace velk::wine {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The next number of a binary PPM header, comments skipped.
int HeaderNumber(FILE* file) {
    int c = std::fgetc(file);
    for (;;) {
        while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = std::fgetc(file);
        if (c != '#') break;
        while (c != '\n' && c != EOF) c = std::fgetc(file);
    }
    int value = 0;
    bool digits = false;
    while (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        digits = true;
        c = std::fgetc(file);
    }
    if (!digits) throw std::runtime_error("the X screenshot has a bad header");
    return value;  // the one blank after the number has been read with it
}

Image ReadPpm(const std::string& windowsPath) {
    File file(std::fopen(windowsPath.c_str(), "rb"), std::fclose);
    if (!file) throw std::runtime_error("the X screenshot was not written");
    if (std::fgetc(file.get()) != 'P' || std::fgetc(file.get()) != '6') {
        throw std::runtime_error("the X screenshot is no binary PPM");
    }
    const int width = HeaderNumber(file.get());
    const int height = HeaderNumber(file.get());
    if (HeaderNumber(file.get()) != 255) throw std::runtime_error("the X screenshot is not 8-bit");
    Image image(width, height);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) {
            throw std::runtime_error("the X screenshot is cut short");
        }
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &row[static_cast<size_t>(x) * 3];
            image.Set(x, y, RGB(p[0], p[1], p[2]));
        }
    }
    return image;
}

}  // namespace

Image CaptureXScreen() {
    const std::string path = LinuxTempPath("xscreen") + ".ppm";
    if (!RunLinuxCommand("import -window root -depth 8 " + path, 30000)) {
        throw std::runtime_error("import could not take an X screenshot");
    }
    const std::string windowsPath = ToWindowsPath(path);
    struct Remove {
        std::string path;
        ~Remove() { ::DeleteFileA(path.c_str()); }
    } remove{windowsPath};
    return ReadPpm(windowsPath);
}

}  // namespace velk::wine
