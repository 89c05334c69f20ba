// The facts of the running process that the program asks for, and how it
// ends at once.
#pragma once

#include <string>

namespace velk::forms {

// How a backend that cannot end the process (the test backend) ends the
// program in EndNow: it throws this, and the layer's error guards let it
// pass untouched.
struct ProgramEnd {
    int code;
};

class Process {
public:
    virtual ~Process() = default;

    // The arguments after the program's own name, as one text.
    virtual std::string CommandLine() = 0;
    // Another copy of this program already runs.
    virtual bool PrevInstance() = 0;
    // Ends the process with the exit code; no window's unload handler runs.
    [[noreturn]] virtual void EndNow(int exitCode) = 0;
};

}  // namespace velk::forms
