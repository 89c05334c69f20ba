// Links the libraries that velk opens when it runs on X11 (xlib_library.h),
// for the package's dependencies alone: dpkg-shlibdeps reads them from this
// program's links. It is neither run nor installed.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

int main() {
    void* volatile used[] = {reinterpret_cast<void*>(XOpenDisplay),
                             reinterpret_cast<void*>(XineramaIsActive)};
    return used[0] == used[1];
}
