// Links the libraries that velk opens only when a run needs them (libjpeg
// at the first picture, Xlib and Xinerama on X11, libxkbcommon at a Wayland
// run's first key), for the package's dependencies alone: dpkg-shlibdeps
// reads them from this program's links. It is neither run nor installed.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>

#include <jpeglib.h>

int main() {
    void* volatile used[] = {reinterpret_cast<void*>(XOpenDisplay),
                             reinterpret_cast<void*>(XineramaIsActive),
                             reinterpret_cast<void*>(xkb_context_new),
                             reinterpret_cast<void*>(jpeg_std_error)};
    return used[0] == used[1] || used[2] == used[3];
}
