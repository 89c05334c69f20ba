#include "support/headless_weston.h"

#include <filesystem>

namespace velk::wayland_test {

namespace fs = std::filesystem;

HeadlessWeston::HeadlessWeston(int width, int height) {
    // The headless backend draws nothing without the pixman renderer.
    Launch({},
           {"weston", "--backend=headless-backend.so", "--use-pixman",
            "--width=" + std::to_string(width), "--height=" + std::to_string(height),
            "--socket=wayland-1", "--debug", "--idle-time=0"},
           [&] {
               socket_ = FindInRuntime("wayland-");
               return !socket_.empty() && Run({"wayland-info"});
           });
}

std::optional<Image> HeadlessWeston::Screenshot() const {
    // The screenshooter writes a PNG named by the time into its working
    // folder: a fresh folder holds just that one.
    const fs::path folder = fs::path(RuntimePath()) / "screenshots";
    fs::remove_all(folder);
    fs::create_directory(folder);
    if (!Run({"sh", "-c", "cd \"$1\" && exec weston-screenshooter", "sh", folder}))
        return std::nullopt;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ppm = folder / "screenshot.ppm";
        if (!Run({"convert", entry.path(), "-depth", "8", "ppm:" + ppm})) return std::nullopt;
        return ReadPpm(ppm);
    }
    return std::nullopt;
}

}  // namespace velk::wayland_test
