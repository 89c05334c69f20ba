/*
 * Starts sway with a generated config file and drives it through command-line tools: swaymsg for
 * commands, grim for screenshots, wtype for keys, swayidle for idleness. The constructor writes
 * one output line for each entry of outputs_ and launches sway; AddOutput later extends sway's
 * layout and outputs_ together. An index into outputs_ stands for an output, and OutputName turns
 * it into sway's name, so the entries must stay in the order in which sway made the outputs.
 */
#include "support/headless_sway.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velk::wayland_test {

using namespace std::chrono_literals;

namespace {

// The same text serves as a line of the config file and, split at its spaces, as a swaymsg
// command, e.g. "output HEADLESS-2 mode 1600x1200 position 1280 0 scale 2".
std::string OutputLine(const std::string& name, const OutputLayout& output) {
    std::ostringstream line;
    line << "output " << name << " mode " << output.width << 'x' << output.height << " position "
         << output.x << ' ' << output.y << " scale " << output.scale;
    return line.str();
}

}  // namespace

HeadlessSway::HeadlessSway(std::vector<OutputLayout> outputs) : outputs_(std::move(outputs)) {
    const std::string config = RuntimePath() + "/config";
    {
        // The block closes the stream, so the whole file is written out before sway reads it.
        std::ofstream file(config);
        file << "xwayland disable\n";
        for (size_t i = 0; i < outputs_.size(); ++i)
            file << OutputLine(OutputName(i), outputs_[i]) << '\n';
    }
    std::filesystem::permissions(config, std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // wlroots takes the pixman renderer by itself without a GPU; named, it
    // cannot pick another.
    Launch({"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
            "WLR_HEADLESS_OUTPUTS=" + std::to_string(outputs_.size())},
           {"sway", "--config", config}, [&] {
               socket_ = FindInRuntime("wayland-");
               clientVariables_["SWAYSOCK"] = FindInRuntime("sway-ipc.");
               // The version request comes last: a socket's file can exist before sway answers on
               // it.
               return !socket_.empty() && !clientVariables_["SWAYSOCK"].empty() &&
                      Command({"-t", "get_version"});
           });
}

std::string HeadlessSway::OutputName(size_t index) {
    return "HEADLESS-" + std::to_string(index + 1);
}

Region HeadlessSway::Layout() const {
    Region layout;
    for (const OutputLayout& output : outputs_) {
        // For 1280x1024 at 0,0 and 1600x1200 at 1280,0 with scale 2, the width is 1280 + 800 =
        // 2080 and the height max(1024, 600) = 1024.
        layout.width = std::max(layout.width, output.x + output.LogicalWidth());
        layout.height = std::max(layout.height, output.y + output.LogicalHeight());
    }
    return layout;
}

size_t HeadlessSway::AddOutput(const OutputLayout& output) {
    const size_t index = outputs_.size();
    if (!Command({"create_output"})) throw std::runtime_error("sway made no new output:\n" + Log());
    std::istringstream words(OutputLine(OutputName(index), output));
    if (!Command({std::istream_iterator<std::string>(words), {}})) {
        throw std::runtime_error("sway did not lay out the new output:\n" + Log());
    }
    // Recorded only once sway has accepted the layout, since Layout and the next output's name are
    // worked out from outputs_.
    outputs_.push_back(output);
    return index;
}

bool HeadlessSway::Command(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"swaymsg"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv);
}

std::optional<Image> HeadlessSway::Grab(std::vector<std::string> args) const {
    const std::string file = RuntimePath() + "/screenshot.ppm";
    // The caller's options land between these and the file name, as in grim -t ppm -o HEADLESS-1
    // -c FILE.
    args.insert(args.begin(), {"grim", "-t", "ppm"});
    args.push_back(file);
    if (!Run(args)) return std::nullopt;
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

bool HeadlessSway::Key(const std::string& key, KeyAction action) const {
    const char* option = action == KeyAction::Type    ? "-k"
                         : action == KeyAction::Press ? "-P"
                                                      : "-p";
    // wtype's keyboard needs a moment after it is made before a key on it
    // arrives whole: without the pause the press is often lost.
    return Run({"wtype", "-s", "200", option, key});
}

std::unique_ptr<Client> HeadlessSway::StartIdle(int seconds,
                                                const std::vector<std::string>& command) const {
    // swayidle hands the command to the shell: each word goes quoted. -w
    // has it wait for the command's end before it counts idleness again.
    std::string line;
    // The words velk, --duration and 60 become 'velk' '--duration' '60', so a space inside a word
    // does not split it.
    for (const std::string& word : command) line += "'" + word + "' ";
    return Start({"swayidle", "-w", "timeout", std::to_string(seconds), line});
}

}  // namespace velk::wayland_test
