// What every headless compositor a test starts has in common: it runs as
// the compositor account (support/compositor_account.h) with a clean
// environment, in a runtime folder of its own, so that tests run side by
// side never meet; clients started by the test (as root) reach it through
// Environment(). The owner's end kills it and every client started through
// it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/compositor_account.h"

namespace velk::wayland_test {

// A process started against a compositor. When its owner goes, its whole
// process group is killed and collected with it, so a program that starts
// others (swayidle its command, weston its helpers) leaves none behind, not
// even for a moment after the owner is gone.
class Client : public linux_test::ChildProcess {
public:
    using ChildProcess::ChildProcess;
    ~Client();
};

class Compositor {
public:
    virtual ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY for a client, and no DISPLAY, so
    // that nothing falls back to X11; a compositor may add its own.
    std::map<std::string, std::string> Environment() const;
    const std::string& RuntimePath() const { return runtime_.Path(); }
    // The full path of the Wayland socket.
    const std::string& SocketPath() const { return socket_; }

    // Starts `argv` as a client; it and any process it starts are killed,
    // if still running, when the returned owner goes.
    std::unique_ptr<Client> Start(const std::vector<std::string>& argv) const;
    // Runs a client to its end (at most `limit`); true if it exited with 0.
    bool Run(const std::vector<std::string>& argv,
             std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    // Sends the compositor `signal` and waits for its end; false if it did
    // not end.
    bool Kill(int signal);
    // What it wrote to standard error, for failure messages.
    std::string Log() const;
    // The compositor's process, and whether it still runs.
    pid_t Pid() const { return process_->Pid(); }
    bool Running() { return process_->Running(); }

protected:
    Compositor();
    // Starts `command` as the account with only `variables` (NAME=value)
    // besides PATH, HOME and XDG_RUNTIME_DIR, and returns once `ready`
    // holds; throws with the compositor's log if it does not within 10 s.
    void Launch(const std::vector<std::string>& variables, const std::vector<std::string>& command,
                const std::function<bool()>& ready);
    // The first file of the runtime folder whose name starts with `prefix`
    // (not a lock file); empty if there is none yet.
    std::string FindInRuntime(const std::string& prefix) const;

    // Variables a client of this compositor gets besides the usual ones.
    std::map<std::string, std::string> clientVariables_;
    std::string socket_;

private:
    Account account_;
    RuntimeDir runtime_;
    std::unique_ptr<Client> process_;
};

// Polls `done` every 50 ms until it holds or `limit` passes.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The processes whose environment names this runtime folder: what a test
// has started against its compositor and not yet ended.
std::vector<pid_t> ProcessesUsing(const std::string& runtimeDir);

}  // namespace velk::wayland_test
