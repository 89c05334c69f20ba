// The one event loop of a Linux backend: the events of its display
// connection and the windows' timers, handled one round at a time; after
// each round the backend paints what changed. The loop sleeps in poll on the
// connection's file descriptor until the server sends something or the next
// timer is due, so an idle program takes no CPU.
#pragma once

#include "platform/linux/timer_queue.h"

namespace velk::linux_common {

class PollLoop {
public:
    // What the backend adds to the loop: its connection and how what arrives
    // on it is read and handed out.
    class Connection {
    public:
        virtual ~Connection() = default;
        // The descriptor that becomes readable when the server sends.
        virtual int Fd() const = 0;
        // Handles every event already at hand, one at a time, without
        // waiting for more; stops early once the loop is quitting.
        virtual void DispatchPending() = 0;
        // Called just before the loop sleeps: true when nothing is at hand,
        // everything the program wrote is sent, and the loop may wait on
        // the descriptor; false runs another round at once.
        virtual bool PrepareToWait() = 0;
        // After a sleep that PrepareToWait allowed, whether the descriptor
        // became readable or the sleep ended for a timer or a signal.
        virtual void AfterWait(bool readable) { static_cast<void>(readable); }
        // After the first round and each later one: paints what changed and
        // sends it.
        virtual void AfterWork() = 0;
    };

    TimerQueue& Timers() { return timers_; }

    // Runs until Quit, and returns the code Quit was given.
    int Run(Connection& connection);
    // Ends Run once the event or tick being handled returns.
    void Quit(int exitCode);
    bool Quitting() const { return quit_; }

private:
    void Wait(Connection& connection);

    TimerQueue timers_;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace velk::linux_common
