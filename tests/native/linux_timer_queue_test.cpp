// The Linux program's timers on its one event loop, stepped through with a
// made-up clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/timer_queue.h"

namespace velk::linux_common {
namespace {

using std::chrono::milliseconds;

// Steps a timer queue through chosen times, so no test sleeps or reads a real clock. Timers are
// set relative to kStart, RunDue is called with a later time, and their callbacks append names to
// a shared list. That list shows which timers ticked and in what order, while NextDue shows what
// the queue would wait for next.
const Clock::time_point kStart{};

class TimerQueueTest : public testing::Test {
protected:
    TimerQueue queue;
    std::vector<std::string> ticks;
    int a = 0, b = 0;  // their addresses are the timers' keys

    // The key's address identifies the timer, so a second call with the same variable replaces the
    // first timer.
    void Start(const int& key, const char* name, int32_t interval, Clock::time_point now) {
        queue.Set(&key, interval, now, [this, name] { ticks.push_back(name); });
    }
};

TEST_F(TimerQueueTest, TicksEveryIntervalFromTheStart) {
    Start(a, "a", 8000, kStart);
    Start(b, "b", 3000, kStart);
    EXPECT_EQ(queue.NextDue(), kStart + milliseconds(3000));
    // b ticks at 3000, 6000 and 9000 and a at 8000; 2999 and 7999 are one millisecond early and
    // run nothing.
    for (int ms : {2999, 3000, 6000, 7999, 8000, 9000}) queue.RunDue(kStart + milliseconds(ms));
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "b", "a", "b"}));
    EXPECT_EQ(queue.NextDue(), kStart + milliseconds(12000));
}

TEST_F(TimerQueueTest, ALateTimerTicksOnceAndKeepsItsIntervalFromNow) {
    Start(a, "a", 1000, kStart);
    queue.RunDue(kStart + milliseconds(5500));
    EXPECT_EQ(ticks.size(), 1u);
    // Counted from the late run, 5500 + 1000; the ticks missed at 2000 to 5000 are dropped.
    EXPECT_EQ(queue.NextDue(), kStart + milliseconds(6500));
}

TEST_F(TimerQueueTest, OverdueTimersTickInTheOrderTheyWereDue) {
    Start(a, "a", 2000, kStart);
    Start(b, "b", 1000, kStart);
    queue.RunDue(kStart + milliseconds(2500));
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TimerQueueTest, StoppingAndRestarting) {
    Start(a, "a", 1000, kStart);
    Start(a, "a", 0, kStart);  // an interval of 0 stops it
    EXPECT_FALSE(queue.NextDue());

    Start(a, "a", 1000, kStart);
    Start(a, "a", 4000, kStart + milliseconds(500));  // restarted: one timer, new interval
    // The first setting would have been due at 1000, so a tick here would mean it survived the
    // restart.
    queue.RunDue(kStart + milliseconds(1500));
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(queue.NextDue(), kStart + milliseconds(4500));

    Start(b, "b", 1000, kStart);
    queue.StopAll([this](TimerQueue::Key key) { return key == &a; });
    // Only a matched the predicate, so b keeps its due time.
    EXPECT_EQ(queue.NextDue(), kStart + milliseconds(1000));
    queue.Stop(&b);
    EXPECT_FALSE(queue.NextDue());
}

TEST_F(TimerQueueTest, ATickThatStopsAnotherDueTimerKeepsItFromTicking) {
    queue.Set(&a, 1000, kStart, [this] {
        ticks.push_back("a");
        queue.Stop(&b);
    });
    Start(b, "b", 1000, kStart);
    // Both are due at 1000 and a goes first, so b must be dropped even though this run had already
    // reached its time.
    queue.RunDue(kStart + milliseconds(1000));
    EXPECT_EQ(ticks, (std::vector<std::string>{"a"}));
}

TEST_F(TimerQueueTest, ATimerStartedByATickWaitsAWholeInterval) {
    queue.Set(&a, 1000, kStart, [this] {
        ticks.push_back("a");
        Start(b, "b", 1000, kStart + milliseconds(1000));
        // Restarting itself from within its own tick is allowed too.
        queue.Set(&a, 5000, kStart + milliseconds(1000), [this] { ticks.push_back("a2"); });
    });
    queue.RunDue(kStart + milliseconds(1000));
    // b was set at 1000 during the previous run, so it is due at 2000, one millisecond from here.
    queue.RunDue(kStart + milliseconds(1999));
    EXPECT_EQ(ticks, (std::vector<std::string>{"a"}));
    // b, due at 2000, goes before a2, due at 6000, and ticks once despite being several intervals
    // late.
    queue.RunDue(kStart + milliseconds(6000));
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "a2"}));
}

}  // namespace
}  // namespace velk::linux_common
