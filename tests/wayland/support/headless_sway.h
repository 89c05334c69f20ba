// A headless sway for one test (support/compositor.h): the pixman renderer,
// no Xwayland, the outputs the test asks for. The constructor returns once
// sway answers on its IPC socket. Its clients also get SWAYSOCK.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/compositor.h"
#include "support/image.h"

namespace velk::wayland_test {

// An output: its mode in physical pixels, its place in the layout in
// logical pixels, its scale.
struct OutputLayout {
    int width = 1280, height = 1024;
    int x = 0, y = 0;
    int scale = 1;
    // Its size in the layout.
    int LogicalWidth() const { return width / scale; }
    int LogicalHeight() const { return height / scale; }
};

// A rectangle of the layout, in logical pixels.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// How wtype sends a key.
enum class KeyAction { Type, Press, Release };

class HeadlessSway : public Compositor {
public:
    explicit HeadlessSway(std::vector<OutputLayout> outputs);

    const std::vector<OutputLayout>& Outputs() const { return outputs_; }
    // "HEADLESS-1" for output 0, in the order the outputs were made.
    static std::string OutputName(size_t index);
    // The smallest rectangle from the origin that holds every output.
    Region Layout() const;

    // Plugs in one more output while sway runs; returns its index.
    size_t AddOutput(const OutputLayout& output);
    // Runs `swaymsg args...`; true if it succeeded.
    bool Command(const std::vector<std::string>& args) const;

    // One output's pixels, as composed now; nothing if grim failed. On the
    // headless outputs the pointer is drawn into the picture either way;
    // `withPointer` asks grim to add it where it is not.
    std::optional<Image> Screenshot(size_t output, bool withPointer = false) const;
    // A region of the layout.
    std::optional<Image> Screenshot(const Region& region, bool withPointer = false) const;

    // A key on a virtual keyboard of its own (a key name of xkbcommon:
    // "space", "a", "Return"); true if wtype succeeded.
    bool Key(const std::string& key, KeyAction action = KeyAction::Type) const;

    // swayidle, which runs `command` (a program and its arguments) once the
    // seat has been idle for `seconds`, and again after each new idle time;
    // it and the commands it started end when the owner goes.
    std::unique_ptr<Client> StartIdle(int seconds, const std::vector<std::string>& command) const;

private:
    std::optional<Image> Grab(std::vector<std::string> args) const;

    std::vector<OutputLayout> outputs_;
};

}  // namespace velk::wayland_test
