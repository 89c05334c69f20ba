// Everything measured of one program over all its runs.
#pragma once

#include <string>
#include <vector>

#include "samples.h"

namespace bench {

struct ProgramResults {
    std::string name;
    bool measured = false;  // false when the program was not there to run

    // Every run.
    Samples firstFrameMs;  // CreateProcess until every monitor shows the background
    Samples startupCpuMs;  // CPU time used by then
    Samples dismissMs;     // 10-pixel pointer move until the process has ended

    // Long runs only.
    Samples startupSettledCpuMs;  // CPU time used until start-up has settled
    Samples minuteCpuMs;     // every thread's CPU from launch to the end of the slideshow period
    Samples cpuPerTickMs;    // CPU per slideshow tick over the period's second half
    Samples workingSetDecodedMiB;  // working set at that half, every picture decoded
    Samples cpuPerDrivenTickMs;  // CPU of the fast driven ticks, tick and paint
    Samples peakWorkingSetMiB;
    Samples peakPrivateMiB;
    Samples workingSetAfterFewMiB, workingSetAfterManyMiB;
    Samples privateAfterFewMiB, privateAfterManyMiB;
    Samples gdiAfterFew, gdiAfterMany;
    Samples userAfterFew, userAfterMany;
    Samples ticksPerSecond;  // how fast the driven ticks went through
    int repaintChecks = 0;   // forced repaints after the many ticks
    int repaintsCorrect = 0;  // of those, how many showed the background again
    Samples picturePixelsAfterMany;  // grid points in the picture band not in the background

    std::vector<std::string> problems;  // runs that went wrong, in words
};

}  // namespace bench
