#include "support/headless_sway.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace velk::wayland_test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Client::~Client() { kill(-Pid(), SIGKILL); }

namespace {

std::string ConfigLine(const std::string& name, const OutputSpec& output) {
    std::ostringstream line;
    line << "output " << name << " mode " << output.width << 'x' << output.height << " position "
         << output.x << ' ' << output.y << " scale " << output.scale;
    return line.str();
}

// The first file in `folder` whose name starts with `prefix` and does not
// end with `.lock`; empty if there is none yet.
std::string FindSocket(const std::string& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(prefix) && !name.ends_with(".lock")) return entry.path();
    }
    return "";
}

}  // namespace

HeadlessSway::HeadlessSway(std::vector<OutputSpec> outputs)
    : account_(CompositorAccount()), runtime_(account_), outputs_(std::move(outputs)) {
    const std::string config = runtime_.Path() + "/config";
    {
        std::ofstream file(config);
        file << "xwayland disable\n";
        for (size_t i = 0; i < outputs_.size(); ++i) file << ConfigLine(OutputName(i), outputs_[i]) << '\n';
    }
    fs::permissions(config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::vector<std::string> argv = RunAs(account_);
    argv.insert(argv.end(), {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + runtime_.Path(),
                             "XDG_RUNTIME_DIR=" + runtime_.Path(), "WLR_BACKENDS=headless",
                             "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                             "WLR_HEADLESS_OUTPUTS=" + std::to_string(outputs_.size()), "sway",
                             "--config", config});
    sway_ = std::make_unique<Client>(argv);
    // Ready once both sockets exist and the IPC one answers.
    const bool ready = PollUntil(
        [&] {
            if (!sway_->Running()) return true;
            socket_ = FindSocket(runtime_.Path(), "wayland-");
            ipcSocket_ = FindSocket(runtime_.Path(), "sway-ipc.");
            return !socket_.empty() && !ipcSocket_.empty() && Command({"-t", "get_version"});
        },
        10s);
    if (!ready || !sway_->Running()) {
        throw std::runtime_error("headless sway did not start:\n" + Log());
    }
}

HeadlessSway::~HeadlessSway() { Kill(SIGKILL); }

std::map<std::string, std::string> HeadlessSway::Environment() const {
    return {{"XDG_RUNTIME_DIR", runtime_.Path()},
            {"WAYLAND_DISPLAY", fs::path(socket_).filename()},
            {"SWAYSOCK", ipcSocket_},
            {"DISPLAY", ""}};
}

std::string HeadlessSway::SocketPath() const { return socket_; }

std::string HeadlessSway::OutputName(size_t index) { return "HEADLESS-" + std::to_string(index + 1); }

Region HeadlessSway::Layout() const {
    Region layout;
    for (const OutputSpec& output : outputs_) {
        layout.width = std::max(layout.width, output.x + output.LogicalWidth());
        layout.height = std::max(layout.height, output.y + output.LogicalHeight());
    }
    return layout;
}

size_t HeadlessSway::AddOutput(const OutputSpec& output) {
    const size_t index = outputs_.size();
    if (!Command({"create_output"})) throw std::runtime_error("sway made no new output:\n" + Log());
    std::istringstream words(ConfigLine(OutputName(index), output));
    std::vector<std::string> args{std::istream_iterator<std::string>(words), {}};
    if (!Command(args)) throw std::runtime_error("sway did not lay out the new output:\n" + Log());
    outputs_.push_back(output);
    return index;
}

bool HeadlessSway::Command(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"swaymsg", "--socket", ipcSocket_};
    argv.insert(argv.end(), args.begin(), args.end());
    return linux_test::RunCommand(argv, 10s, Environment()) == 0;
}

std::optional<Image> HeadlessSway::Grab(std::vector<std::string> args) const {
    const std::string file = runtime_.Path() + "/screenshot.ppm";
    args.insert(args.begin(), {"grim", "-t", "ppm"});
    args.push_back(file);
    if (linux_test::RunCommand(args, 10s, Environment()) != 0) return std::nullopt;
    return ReadPpm(file);
}

std::optional<Image> HeadlessSway::Screenshot(size_t output, bool withPointer) const {
    std::vector<std::string> args{"-o", OutputName(output)};
    if (withPointer) args.push_back("-c");
    return Grab(args);
}

std::optional<Image> HeadlessSway::Screenshot(const Region& region, bool withPointer) const {
    std::ostringstream geometry;
    geometry << region.x << ',' << region.y << ' ' << region.width << 'x' << region.height;
    std::vector<std::string> args{"-g", geometry.str()};
    if (withPointer) args.push_back("-c");
    return Grab(args);
}

bool HeadlessSway::PressKey(const std::string& key) const {
    // wtype's keyboard needs a moment after it is made before a key on it
    // arrives whole: without the pause the press is often lost.
    return linux_test::RunCommand({"wtype", "-s", "200", "-k", key}, 10s, Environment()) == 0;
}

std::unique_ptr<Client> HeadlessSway::Start(const std::vector<std::string>& argv) const {
    return std::make_unique<Client>(argv, Environment());
}

bool HeadlessSway::Kill(int signal) {
    if (!sway_) return true;
    sway_->Signal(signal);
    return sway_->Wait(5s).has_value();
}

std::string HeadlessSway::Log() const { return sway_ ? sway_->ErrorOutput() : ""; }

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    for (const auto end = std::chrono::steady_clock::now() + limit;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

std::vector<pid_t> ProcessesUsing(const std::string& runtimeDir) {
    const std::string wanted = "XDG_RUNTIME_DIR=" + runtimeDir;
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        for (std::string variable; std::getline(environ, variable, '\0');) {
            if (variable == wanted) pids.push_back(std::stoi(name));
        }
    }
    return pids;
}

}  // namespace velk::wayland_test
