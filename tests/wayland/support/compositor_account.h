// Who a test's compositor runs as, and the private runtime folder it gets.
// sway refuses to run as root, so a test run as root starts it as the
// unprivileged account "velk-wayland", made when missing; run as anyone
// else, the compositor runs as that user.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velk::wayland_test {

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The account, made on first use when the tests run as root.
Account CompositorAccount();

// The command-line prefix that runs a command as `account`, in its place
// in the process tree (no intermediate process), killed when the test
// program that started it dies.
std::vector<std::string> RunAs(const Account& account);

// A fresh XDG_RUNTIME_DIR: mode 0700, owned by the account, removed with
// everything in it when the owner goes. Each compositor gets one, so that
// tests run side by side never share a socket.
class RuntimeDir {
public:
    explicit RuntimeDir(const Account& account);
    ~RuntimeDir();
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace velk::wayland_test
