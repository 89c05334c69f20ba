#!/bin/bash
# Measures the Linux program `velk` against the baseline module
# (bench/linux/baseline_module.cpp, built the same way), alternately, on a
# private Xvfb; then both under the real XScreenSaver daemon on a private
# Xorg of three monitors, one module per monitor; and writes the tables
# under their own heading at the end of bench/RESULTS.md (replacing an
# earlier Linux section).
#
#   bench/linux/run.sh [--runs N] [--seconds S] [--soak-ticks T]
#                                   defaults: 10, 60 and 10000
#
# A benchmark reports; it fails only when something cannot be built or run.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
timeout 600 cmake --preset linux >/dev/null || exit 1
timeout 2400 cmake --build --preset linux --target velk velk_baseline_module velk_linux_bench \
    velk_xscreensaver_bench || exit 1

table="$(timeout 1800 tools/with-x.sh build/linux/bench/linux/velk_linux_bench \
    build/linux/platform/x11/velk build/linux/bench/linux/velk_baseline_module "$@")" || exit 1
# The same two under the XScreenSaver daemon on a screen of three monitors
# (layout b of tools/xorg-env.sh), one module per monitor.
monitors_table="$(timeout 1800 tools/with-x.sh --monitors b \
    build/linux/bench/linux/velk_xscreensaver_bench \
    build/linux/platform/x11/velk build/linux/bench/linux/velk_baseline_module "$@")" || exit 1
results=bench/RESULTS.md
touch "$results"
# Everything before an earlier Linux section stays.
sed -i '/^# Linux: velk against the minimal X11 module/,$d' "$results"
{
    echo "# Linux: velk against the minimal X11 module"
    echo
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "- Commit: $(git rev-parse --short HEAD)"
    echo "- Screen: Xvfb 1280x1024x24, both programs in a full-screen window of the driver's (--window-id)"
    echo "- Command: bench/linux/run.sh $*"
    echo
    echo "$table"
    echo
    echo "First frame: from the start of the process until all four corners of the"
    echo "window show the background colour. CPU: the time the process ran, from"
    echo "/proc/<pid>/schedstat (nanoseconds; the user and system times of"
    echo "/proc/<pid>/stat count in 10 ms steps), from 2 s after the first frame,"
    echo "at one tick a second in fixed order; the steady figure is the second"
    echo "half of that stretch, once every photograph has been made. Memory:"
    echo "VmHWM and VmRSS from /proc/<pid>/status, growth over that second half;"
    echo "the X server's VmRSS from before the launch to the end (velk keeps its"
    echo "pictures there as pixmaps). The long slideshow: 10,000 ticks (or"
    echo "--soak-ticks) with libfaketime preloaded, which runs the program's clocks"
    echo "and the timeouts of its waits 100 times as fast; memory after the first"
    echo "tenth and at the end. The baseline is a window in the background colour whose"
    echo "one-second timer has the server repaint a 321 x 241 rectangle. Figures"
    echo "vary with the machine's load (see the command and the date); compare"
    echo "ratios only within one run."
    echo
    echo "## Under XScreenSaver, three monitors"
    echo
    echo "The real daemon (run as an unprivileged user) on a private Xorg with the"
    echo "dummy driver, three monitors (1920x1080, 1280x1024 right of it, 1024x768"
    echo "below it), one module process per monitor, each program in turn. First"
    echo "frame: from xscreensaver-command -activate until every monitor shows the"
    echo "background near its four corners. CPU: all the modules together, from 2 s"
    echo "after that, at one picture a second. Memory: the largest module's."
    echo
    echo "$monitors_table"
} >>"$results"
echo "$table"
echo "$monitors_table"
