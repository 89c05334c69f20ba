// Command lines the program refuses before it reaches any display system:
// one line on standard error naming the option and the form it takes, and
// exit code 2. The X11 tests run them on an X server, the Wayland tests
// with a compositor and without one: the answer is the same everywhere.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace velk::linux_test {

struct BadCase {
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    std::string mentioned;  // what the message must name
};

inline const std::vector<BadCase> kBadOptionCases = {
    {{"--duration", "2.5"}, {}, "--duration"},
    {{"--duration", "forever"}, {}, "--duration"},
    {{"-duration"}, {}, "--duration needs a value"},
    {{"--background", "blue"}, {}, "#RRGGBB"},
    {{"--background", "#12345"}, {}, "#RRGGBB"},
    {{"--window-id", "main"}, {}, "--window-id"},
    {{"--window-id"}, {}, "--window-id needs a value"},
    {{"--root"}, {{"XSCREENSAVER_WINDOW", "nowhere"}}, "XSCREENSAVER_WINDOW"},
    {{"--fullscreen"}, {}, "unknown option \"--fullscreen\""},
    {{"/s"}, {}, "\"/s\""},
    {{"--wayland", "now"}, {}, "unexpected argument \"now\""},
    // The whole line is read before --help answers.
    {{"--help", "--fullscreen"}, {}, "unknown option \"--fullscreen\""},
};

}  // namespace velk::linux_test
