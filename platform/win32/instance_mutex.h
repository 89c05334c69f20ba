// The previous-instance flag: a named mutex per executable file, created at
// start and held until the process ends. Copies started from the same file
// find it already there; copies of the program under another path do not,
// as each file is a program of its own.
#pragma once

#include <windows.h>

#include "platform/win32/handles.h"

namespace velk::win32 {

class InstanceMutex {
public:
    InstanceMutex();

    // True when another running process had created the mutex first.
    bool OtherInstanceRuns() const { return otherInstanceRuns_; }

private:
    UniqueKernelHandle mutex_;
    bool otherInstanceRuns_ = false;
};

}  // namespace velk::win32
