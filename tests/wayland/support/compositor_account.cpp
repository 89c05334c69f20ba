/*
 * Settles which user a test's compositor runs as and prepares what that user needs: a command
 * prefix that switches to it and a temporary folder it owns. Run as root, CompositorAccount looks
 * up a system account and makes it if missing; otherwise it returns the caller's own ids, and
 * RunAs leaves the ids alone. The same Account goes to RunAs and to RuntimeDir, so the process can
 * use its folder.
 */
#include "support/compositor_account.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/wayland/unique_fd.h"
#include "support/child_process.h"

namespace velk::wayland_test {

namespace {

constexpr const char* kAccountName = "velk-wayland";

}  // namespace

Account CompositorAccount() {
    if (geteuid() != 0) return {geteuid(), getegid()};
    if (const passwd* found = getpwnam(kAccountName)) return {found->pw_uid, found->pw_gid};
    // Two test programs may come here at once: the second waits for the
    // first's useradd and then finds the account.
    const wayland::UniqueFd lock(
        open("/tmp/velk-wayland-account.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock || flock(lock.get(), LOCK_EX) != 0)
        throw std::runtime_error("cannot lock the account's making");
    if (getpwnam(kAccountName) == nullptr) {
        linux_test::RunCommand({"useradd", "--system", "--no-create-home", "--home-dir",
                                "/nonexistent", "--shell", "/usr/sbin/nologin", kAccountName},
                               std::chrono::seconds(30));
    }
    const passwd* made = getpwnam(kAccountName);
    if (made == nullptr)
        throw std::runtime_error(std::string("cannot make the account ") + kAccountName);
    return {made->pw_uid, made->pw_gid};
}

std::vector<std::string> RunAs(const Account& account) {
    std::vector<std::string> prefix{"setpriv", "--pdeathsig", "KILL"};
    if (geteuid() == 0) {
        // setpriv refuses to change the group without being told what to do about the
        // supplementary groups; clearing them drops root's.
        prefix.insert(prefix.end(), {"--reuid", std::to_string(account.uid), "--regid",
                                     std::to_string(account.gid), "--clear-groups"});
    }
    // Ends setpriv's own options, so that nothing in the command after it is read as one.
    prefix.push_back("--");
    return prefix;
}

RuntimeDir::RuntimeDir(const Account& account) {
    // An array and not a pointer to a literal, since mkdtemp writes the name it chose over the
    // X's.
    char pattern[] = "/tmp/velk-wayland-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a runtime folder");
    path_ = pattern;
    if (chown(path_.c_str(), account.uid, account.gid) != 0 || chmod(path_.c_str(), 0700) != 0) {
        // The destructor does not run when a constructor throws, so the folder is removed here.
        rmdir(path_.c_str());
        throw std::runtime_error("cannot give the runtime folder " + path_ +
                                 " to the compositor's account");
    }
}

RuntimeDir::~RuntimeDir() {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velk::wayland_test
