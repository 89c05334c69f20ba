// A headless sway for one test: the pixman renderer, no Xwayland, run as the
// compositor account (support/compositor_account.h) in a runtime folder of
// its own, with the outputs the test asks for. The constructor returns once
// sway answers on its IPC socket; the destructor ends it and everything the
// test started through it. Clients started by the test (as root) reach it
// with Environment().
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/compositor_account.h"
#include "support/image.h"

namespace velk::wayland_test {

// A process started against a compositor. When its owner goes, its whole
// process group is killed with it, so a program that starts others
// (swayidle its command) leaves none behind.
class Client : public linux_test::ChildProcess {
public:
    using ChildProcess::ChildProcess;
    ~Client();
};

// An output: its mode in physical pixels, its place in the layout in
// logical pixels, its scale.
struct OutputSpec {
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

class HeadlessSway {
public:
    explicit HeadlessSway(std::vector<OutputSpec> outputs);
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK for a client, and no
    // DISPLAY, so that nothing falls back to X11.
    std::map<std::string, std::string> Environment() const;
    const std::string& RuntimePath() const { return runtime_.Path(); }
    // The full path of the Wayland socket.
    std::string SocketPath() const;
    const std::vector<OutputSpec>& Outputs() const { return outputs_; }
    // "HEADLESS-1" for output 0, in the order the outputs were made.
    static std::string OutputName(size_t index);
    // The smallest rectangle from the origin that holds every output.
    Region Layout() const;

    // Plugs in one more output while sway runs; returns its index.
    size_t AddOutput(const OutputSpec& output);
    // Runs `swaymsg args...`; true if it succeeded.
    bool Command(const std::vector<std::string>& args) const;

    // One output's pixels, as composed now; nothing if grim failed.
    std::optional<Image> Screenshot(size_t output, bool withPointer = false) const;
    // A region of the layout.
    std::optional<Image> Screenshot(const Region& region, bool withPointer = false) const;

    // A key pressed and released on a virtual keyboard (a key name of
    // xkbcommon: "space", "a", "Return").
    bool PressKey(const std::string& key) const;

    // Starts `argv` as a client of this compositor; it and any process it
    // starts are killed, if still running, when the returned owner goes.
    std::unique_ptr<Client> Start(const std::vector<std::string>& argv) const;

    // Sends sway `signal` and waits for its end; false if it did not end.
    bool Kill(int signal);
    bool Running() { return sway_ && sway_->Running(); }
    // What sway wrote to standard error, for failure messages.
    std::string Log() const;

private:
    std::optional<Image> Grab(std::vector<std::string> args) const;

    Account account_;
    RuntimeDir runtime_;
    std::vector<OutputSpec> outputs_;
    std::unique_ptr<Client> sway_;
    std::string socket_;
    std::string ipcSocket_;
};

// Polls `done` every 50 ms until it holds or `limit` passes.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The processes whose environment names this runtime folder: what a test
// has started against its compositor and not yet ended.
std::vector<pid_t> ProcessesUsing(const std::string& runtimeDir);

}  // namespace velk::wayland_test
