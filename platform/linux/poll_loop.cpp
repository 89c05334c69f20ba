#include "platform/linux/poll_loop.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>

namespace velk::linux_common {

void PollLoop::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

int PollLoop::Run(Connection& connection) {
    quit_ = false;
    connection.AfterWork();
    while (!quit_) {
        // Every event already at hand, then every tick that is due, then
        // wait for more.
        connection.DispatchPending();
        if (quit_) break;
        timers_.RunDue(Clock::now());
        connection.AfterWork();
        if (quit_) break;
        if (connection.PrepareToWait()) Wait(connection);
    }
    return exitCode_;
}

// Sleeps until the server sends something or the next timer is due.
void PollLoop::Wait(Connection& connection) {
    int timeoutMs = -1;
    if (const auto due = timers_.NextDue()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
        timeoutMs = static_cast<int>(std::clamp<int64_t>(left.count(), 0, int64_t{1} << 30));
    }
    pollfd descriptor{connection.Fd(), POLLIN, 0};
    // A signal that interrupts the wait simply ends this round; a closed or
    // broken connection reads as readable, and the backend's read finds why.
    const int ready = poll(&descriptor, 1, timeoutMs);
    connection.AfterWait(ready > 0 && descriptor.revents != 0);
}

}  // namespace velk::linux_common
