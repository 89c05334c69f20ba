// The Linux backends' poll loop, fed with a pipe for a display connection:
// what is at hand is handled before the loop sleeps, it sleeps until the
// pipe is readable or a timer is due, and it ends with Quit's code. Every
// test has a guard timer that ends the loop with its own code, so a loop
// that sleeps too long fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/linux/poll_loop.h"

namespace velk::linux_common {
namespace {

constexpr int kGuardCode = 99;

// A pipe standing for the server's connection: what the test writes
// arrives as events.
class PipeConnection : public PollLoop::Connection {
public:
    explicit PipeConnection(PollLoop& loop) : loop_(loop) {
        EXPECT_EQ(pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~PipeConnection() override {
        close(fds_[0]);
        CloseWriteEnd();
    }

    void Send(const std::string& text) {
        ASSERT_EQ(write(fds_[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseWriteEnd() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }

    int Fd() const override { return fds_[0]; }
    void DispatchPending() override {
        char byte;
        ssize_t got;
        while (!loop_.Quitting() && (got = read(fds_[0], &byte, 1)) >= 0) {
            if (got == 0) {  // the other end is gone: the connection's end
                log.push_back("hangup");
                loop_.Quit(7);
                return;
            }
            log.push_back(std::string("event ") + byte);
            if (onEvent) onEvent(byte);
        }
    }
    bool PrepareToWait() override {
        log.push_back("prepare");
        if (onPrepare) onPrepare(++prepares);
        if (queued > 0) {
            --queued;
            return false;
        }
        return true;
    }
    void AfterWait(bool readable) override { log.push_back(readable ? "readable" : "woken"); }
    void AfterWork() override { log.push_back("paint"); }

    std::vector<std::string> log;
    std::function<void(char)> onEvent;
    // Called with the count of prepares so far: a timer set here cannot be
    // due before the loop sleeps.
    std::function<void(int)> onPrepare;
    int prepares = 0;
    int queued = 0;  // rounds for which PrepareToWait says something is at hand

private:
    PollLoop& loop_;
    int fds_[2] = {-1, -1};
};

class PollLoopTest : public testing::Test {
protected:
    PollLoopTest() : connection(loop) {
        loop.Timers().Set(&guard, 5000, Clock::now(), [this] { loop.Quit(kGuardCode); });
    }
    PollLoop loop;
    PipeConnection connection;
    int guard = 0, timer = 0;  // their addresses are the timers' keys
};

TEST_F(PollLoopTest, EventsAtHandAreHandledBeforeTheLoopSleepsAndQuitEndsIt) {
    connection.Send("ab");
    connection.onEvent = [this](char byte) {
        if (byte == 'b') loop.Quit(5);
    };
    EXPECT_EQ(loop.Run(connection), 5);
    EXPECT_EQ(connection.log, (std::vector<std::string>{"paint", "event a", "event b"}));
}

TEST_F(PollLoopTest, SleepsUntilTheConnectionIsReadableOrATimerIsDue) {
    // Sent by a tick while the loop sleeps on the pipe with no event at hand.
    connection.onPrepare = [this](int count) {
        if (count == 1) {
            loop.Timers().Set(&timer, 1, Clock::now(), [this] {
                connection.Send("x");
                loop.Timers().Stop(&timer);
            });
        }
    };
    connection.onEvent = [this](char) { loop.Quit(0); };
    EXPECT_EQ(loop.Run(connection), 0);
    const std::vector<std::string> expected = {
        "paint", "paint", "prepare", "woken",        // slept until the tick was due
        "paint", "prepare", "readable", "event x"};  // the tick sent; the loop woke for it
    EXPECT_EQ(connection.log, expected);
}

TEST_F(PollLoopTest, AClosedConnectionWakesTheLoop) {
    connection.onPrepare = [this](int count) {
        if (count == 1) {
            loop.Timers().Set(&timer, 1, Clock::now(), [this] {
                connection.CloseWriteEnd();
                loop.Timers().Stop(&timer);
            });
        }
    };
    EXPECT_EQ(loop.Run(connection), 7);
    const std::vector<std::string> expected = {"paint", "paint",   "prepare",  "woken",
                                               "paint", "prepare", "readable", "hangup"};
    EXPECT_EQ(connection.log, expected);
}

TEST_F(PollLoopTest, ATickRunsAfterTheEventsAtHandAndIsFollowedByAPaint) {
    loop.Timers().Set(&timer, 1, Clock::now() - std::chrono::milliseconds(5), [this] {
        connection.log.push_back("tick");
        loop.Quit(3);
    });
    connection.Send("a");
    EXPECT_EQ(loop.Run(connection), 3);
    EXPECT_EQ(connection.log, (std::vector<std::string>{"paint", "event a", "tick", "paint"}));
}

TEST_F(PollLoopTest, DoesNotSleepWhileTheConnectionHasSomethingAtHand) {
    connection.queued = 2;
    connection.onPrepare = [this](int count) {
        // Only the third prepare lets the loop sleep; the tick ends it.
        if (count == 3) {
            loop.Timers().Set(&timer, 1, Clock::now(), [this] {
                connection.log.push_back("tick");
                loop.Quit(4);
            });
        }
    };
    EXPECT_EQ(loop.Run(connection), 4);
    const std::vector<std::string> expected = {"paint", "paint", "prepare", "paint", "prepare",
                                               "paint", "prepare", "woken", "tick", "paint"};
    EXPECT_EQ(connection.log, expected);
}

}  // namespace
}  // namespace velk::linux_common
