// Included ahead of every GoogleTest source and test in the Windows build.
//
// Debian's mingw-w64 (GCC 12) uses the win32 thread model, whose C++ library
// has no std::mutex and no std::condition_variable. GoogleTest brings its own
// Windows mutex, but its Notification class (used to start threads in its
// own thread support) is written with those two. This declares Notification
// over a Win32 manual-reset event instead and tells GoogleTest it exists.
// GoogleTest stays thread-safe with its own Windows mutex; nothing else of
// it is changed.
#pragma once

#include <windows.h>

namespace testing::internal {

class Notification {
public:
    Notification() : event_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { ::CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { ::SetEvent(event_); }
    void WaitForNotification() { ::WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal

#define GTEST_HAS_NOTIFICATION_ 1
