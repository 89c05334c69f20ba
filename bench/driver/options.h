// The driver's command line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

struct SizedFile {
    std::string label;  // what the file is, e.g. "Velk.scr x86_64"
    std::string path;
};

struct Options {
    std::string velk;      // the saver under test; empty to measure the baseline alone
    std::string baseline;  // the minimal saver
    COLORREF color = RGB(0x17, 0x77, 0xA3);  // background, unlikely anywhere else on screen
    int runs = 20;         // launches of each program measured for start and dismissal
    int longRuns = 2;      // of those, how many also measure CPU, memory and ticks
    int warmups = 1;       // unmeasured launches of each program first
    int cpuSeconds = 60;   // slideshow time over which CPU is measured
    int ticks = 10000;     // fast slideshow ticks for the leak check
    UINT_PTR velkTimerId = 2;      // the slideshow timer of the saver's window
    UINT_PTR baselineTimerId = 1;  // the baseline's only timer
    std::vector<SizedFile> sizes;  // files whose size the report lists
    double decodingMs = -1;  // the saver's pictures decoded alone, or -1 when not measured
};

// Reads --name value pairs; on an error prints usage and returns false.
bool ParseOptions(int argc, char** argv, Options& options);

}  // namespace bench
