// The timers of every window, on the one event loop: when each is due and
// which are due now. Pure: the loop hands it the time, so that tests can
// step through ticks without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velk::linux_common {

using Clock = std::chrono::steady_clock;

class TimerQueue {
public:
    using Key = const void*;

    // Starts (or restarts) the timer `key`: the first tick one interval from
    // `now`. An interval of 0 or less stops it.
    void Set(Key key, int32_t intervalMs, Clock::time_point now, std::function<void()> tick);
    void Stop(Key key);
    // Stops every timer whose key `belongs`: a window's timers when it goes.
    void StopAll(const std::function<bool(Key)>& belongs);

    // When the next timer is due; none when no timer runs.
    std::optional<Clock::time_point> NextDue() const;

    // Runs, one at a time, each tick due at `now`. A timer that fell behind
    // (the machine was busy) ticks once, not once per missed interval, and
    // is due again one interval from now, as a window timer is. A tick may
    // set or stop timers, itself included.
    void RunDue(Clock::time_point now);

private:
    struct Entry {
        Key key;
        std::chrono::milliseconds interval;
        Clock::time_point due;
        std::function<void()> tick;
        uint64_t generation;  // tells a restarted timer from the one that was due
    };
    struct Due {
        Key key;
        uint64_t generation;
        Clock::time_point due;
    };
    std::vector<Entry> entries_;
    std::vector<Due> due_;  // RunDue's list, kept from one round to the next
    uint64_t generations_ = 0;
};

}  // namespace velk::linux_common
