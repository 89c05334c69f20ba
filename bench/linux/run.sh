#!/bin/bash
# Measures the Linux program `velk` against the baseline module
# (bench/linux/baseline_module.cpp, built the same way), alternately, on a
# private Xvfb; then both under the real XScreenSaver daemon on a private
# Xorg of three monitors, one module per monitor; then on Wayland against
# the baseline client (bench/wayland/baseline_client.cpp) under one
# headless sway; and writes the tables under their own heading at the end
# of bench/RESULTS.md (replacing an earlier Linux section). Every table is
# judged against the targets that hold for every backend (process_figures.h).
# About fifteen minutes.
#
#   bench/linux/run.sh [--quick] [--runs N] [--seconds S] [--soak-ticks T]
#       defaults: 10 launches on X11 and 20 on Wayland, 60 s of slideshow,
#       10000 ticks of the long slideshow; --quick: 20 s and 2000 ticks
#       (about five minutes), the launches as they are
#
# A benchmark reports; it fails only when something cannot be built or run.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
options=()
for option in "$@"; do
    if [ "$option" = --quick ]; then
        options+=(--seconds 20 --soak-ticks 2000)
    else
        options+=("$option")
    fi
done
set -- "${options[@]}"
timeout 600 cmake --preset linux >/dev/null || exit 1
timeout 2400 cmake --build --preset linux --target velk velk_baseline_module velk_linux_bench \
    velk_xscreensaver_bench velk_decode_pictures velk_wayland_baseline velk_wayland_bench || exit 1
velk=build/linux/platform/x11/velk
decoder=build/linux/bench/linux/velk_decode_pictures

table="$(timeout 1800 tools/with-x.sh build/linux/bench/linux/velk_linux_bench \
    "$velk" build/linux/bench/linux/velk_baseline_module "$decoder" "$@")" || exit 1
# The same two under the XScreenSaver daemon on a screen of three monitors
# (layout b of tools/xorg-env.sh), one module per monitor.
monitors_table="$(timeout 1800 tools/with-x.sh --monitors b \
    build/linux/bench/linux/velk_xscreensaver_bench \
    "$velk" build/linux/bench/linux/velk_baseline_module "$decoder" "$@")" || exit 1
# On Wayland: a headless sway of the Wayland tests' harness, which needs no
# X server.
wayland_table="$(timeout 1800 build/linux/bench/wayland/velk_wayland_bench \
    "$velk" build/linux/bench/wayland/velk_wayland_baseline "$decoder" "$@")" || exit 1
results=bench/RESULTS.md
touch "$results"
section="$(mktemp)"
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
    echo "Targets, the same for every backend: first frame ≤ 1.10 × the baseline;"
    echo "CPU per tick in the steady state ≤ 1.3 ×; CPU over the first minute from"
    echo "launch ≤ 1.1 × (the baseline's + the decoding of the ten pictures measured"
    echo "alone: velk_decode_pictures, the program's decoder in a process of its own,"
    echo "median of 5); resident memory once every picture has been shown ≤ the"
    echo "baseline's + 3 MiB, and flat. The decoding alone frees each picture"
    echo "before the next, whose pages it then reuses; the row below the minute,"
    echo "judged by nothing, sets the minute against the decoding with every"
    echo "picture kept in memory of its own (velk_decode_pictures --keep), as a"
    echo "program that shows them again keeps them."
    echo
    echo "First frame: from the start of the process until all four corners of the"
    echo "window show the background colour. CPU: the time the process ran, from"
    echo "/proc/<pid>/schedstat (nanoseconds; the user and system times of"
    echo "/proc/<pid>/stat count in 10 ms steps), at one tick a second in fixed"
    echo "order: over its whole life up to the end of the stretch, and per tick over"
    echo "the second half of it (at least 14 s in, once every photograph has been"
    echo "made: the steady state). Memory: VmRSS from /proc/<pid>/status at the start"
    echo "of that second half, and its growth over it; the X server's VmRSS from"
    echo "before the launch to the end (velk keeps its pictures there as pixmaps)."
    echo "The long slideshow: 10,000 ticks (or --soak-ticks) with libfaketime"
    echo "preloaded, which runs the program's clocks and the timeouts of its waits"
    echo "100 times as fast; memory after the first tenth and at the end. The"
    echo "baseline is a window in the background colour whose one-second timer has"
    echo "the server repaint a 321 x 241 rectangle. Figures vary with the machine's"
    echo "load (see the command and the date); compare ratios only within one run."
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
    echo
    echo "## On Wayland: velk against the minimal layer-shell client"
    echo
    echo "Both under one headless sway (wlroots, the pixman renderer, no Xwayland,"
    echo "run as an unprivileged user) with one 1280x1024 output, each on the"
    echo "overlay layer, alternately for the launches. First frame: from the fork"
    echo "that starts the program until it sends the request that shows its cover:"
    echo "the first commit of its layer surface (or toplevel) with a buffer"
    echo "attached, on every output, as libwayland's own log of requests"
    echo "(WAYLAND_DEBUG=client, which both print alike) shows it, read by the"
    echo "driver through a pipe as it comes. CPU, memory and the long slideshow as"
    echo "above; sway's CPU over the same steady ticks, for what the compositor"
    echo "spends recomposing. The baseline covers each output with a one-pixel"
    echo "buffer that the compositor scales, and once a second has it recompose a"
    echo "321 x 241 rectangle: a tick at the least."
    echo
    echo "$wayland_table"
} >"$section"
# The new section takes the place of the last run's, before the earlier runs
# kept under it ("## Earlier run ..."); everything before it stays.
awk -v section="$section" '
    /^# Linux: velk against the minimal X11 module/ { skipping = 1; next }
    skipping && /^## Earlier run/ { skipping = 0; while ((getline line < section) > 0) print line; print "" }
    !skipping { print }
' "$results" >"$results.new"
grep -q '^# Linux: velk against the minimal X11 module' "$results.new" ||
    { [ -s "$results.new" ] && echo >>"$results.new"; cat "$section" >>"$results.new"; }
mv "$results.new" "$results"
rm -f "$section"
echo "$table"
echo "$monitors_table"
echo "$wayland_table"
