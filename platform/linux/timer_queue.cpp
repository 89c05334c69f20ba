#include "platform/linux/timer_queue.h"

#include <algorithm>

namespace velk::linux_common {

void TimerQueue::Set(Key key, int32_t intervalMs, Clock::time_point now,
                     std::function<void()> tick) {
    Stop(key);
    if (intervalMs <= 0) return;
    const std::chrono::milliseconds interval(intervalMs);
    entries_.push_back({key, interval, now + interval, std::move(tick), ++generations_});
}

void TimerQueue::Stop(Key key) {
    std::erase_if(entries_, [key](const Entry& entry) { return entry.key == key; });
}

void TimerQueue::StopAll(const std::function<bool(Key)>& belongs) {
    std::erase_if(entries_, [&](const Entry& entry) { return belongs(entry.key); });
}

std::optional<Clock::time_point> TimerQueue::NextDue() const {
    if (entries_.empty()) return std::nullopt;
    return std::min_element(entries_.begin(), entries_.end(),
                            [](const Entry& a, const Entry& b) { return a.due < b.due; })
        ->due;
}

void TimerQueue::RunDue(Clock::time_point now) {
    // The due timers are chosen first: a tick that starts a timer must not
    // see it run in the same round. They are listed in the queue's own
    // buffer, so that a steady tick allocates nothing; a tick that runs the
    // queue again (none does) would find it taken and make its own.
    std::vector<Due> due;
    due.swap(due_);
    due.clear();
    due.reserve(entries_.size());  // at once, not as timers first fall due together
    for (const Entry& entry : entries_) {
        if (entry.due <= now) due.push_back({entry.key, entry.generation, entry.due});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
    for (const auto& [key, generation, when] : due) {
        // An earlier tick may have stopped or restarted this timer.
        auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.key == key && e.generation == generation;
        });
        if (entry == entries_.end()) continue;
        entry->due += entry->interval;
        if (entry->due <= now) entry->due = now + entry->interval;
        // The tick may change the list; run a copy of the callback.
        const std::function<void()> tick = entry->tick;
        tick();
    }
    due_.swap(due);
}

}  // namespace velk::linux_common
