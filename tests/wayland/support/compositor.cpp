#include "support/compositor.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace velk::wayland_test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Client::~Client() {
    kill(-Pid(), SIGKILL);
    // The process itself is collected as a ChildProcess, so that its base
    // never signals a number that is no longer its own. The group's other
    // processes became the test's own children when their parent went (see
    // the compositor's constructor) and are collected here too.
    Wait(5s);
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         std::chrono::steady_clock::now() < end;) {
        const pid_t collected = waitpid(-Pid(), nullptr, WNOHANG);
        if (collected < 0) break;  // none of the group is left
        if (collected == 0) std::this_thread::sleep_for(10ms);
    }
}

// A test program is the reaper of the orphans of what it starts, so that a
// client's own children can be collected (and none is left to an init
// that may not collect it).
Compositor::Compositor() : account_(CompositorAccount()), runtime_(account_) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

Compositor::~Compositor() { Kill(SIGKILL); }

std::map<std::string, std::string> Compositor::Environment() const {
    std::map<std::string, std::string> environment = clientVariables_;
    environment.insert({{"XDG_RUNTIME_DIR", runtime_.Path()},
                        {"WAYLAND_DISPLAY", fs::path(socket_).filename()},
                        {"DISPLAY", ""}});
    return environment;
}

std::unique_ptr<Client> Compositor::Start(const std::vector<std::string>& argv) const {
    return std::make_unique<Client>(argv, Environment());
}

bool Compositor::Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) const {
    return linux_test::RunCommand(argv, limit, Environment()) == 0;
}

bool Compositor::Kill(int signal) {
    if (!process_) return true;
    process_->Signal(signal);
    return process_->Wait(5s).has_value();
}

std::string Compositor::Log() const { return process_ ? process_->ErrorOutput() : ""; }

void Compositor::Launch(const std::vector<std::string>& variables,
                        const std::vector<std::string>& command,
                        const std::function<bool()>& ready) {
    std::vector<std::string> argv = RunAs(account_);
    argv.insert(argv.end(), {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + runtime_.Path(),
                             "XDG_RUNTIME_DIR=" + runtime_.Path()});
    argv.insert(argv.end(), variables.begin(), variables.end());
    argv.insert(argv.end(), command.begin(), command.end());
    process_ = std::make_unique<Client>(argv);
    if (!PollUntil([&] { return !process_->Running() || ready(); }, 10s) || !process_->Running()) {
        throw std::runtime_error(command.front() + " did not start:\n" + Log());
    }
}

std::string Compositor::FindInRuntime(const std::string& prefix) const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(runtime_.Path(), error)) {
        const std::string name = entry.path().filename();
        if (name.starts_with(prefix) && !name.ends_with(".lock")) return entry.path();
    }
    return "";
}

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
