#!/bin/bash
# Measures Velk.scr against the cheapest possible saver (bench/baseline),
# both run under Wine on a private Xvfb, once per architecture: the x86_64
# pair, then the i686 pair (run in Wine's 32-bit layer under qemu, by the
# same x86_64 driver), and writes both tables to bench/RESULTS.md. Under
# emulation only the i686 ratios to its own baseline mean anything.
#
#   bench/run.sh [driver options...]
#
# Driver options (defaults in brackets): --runs N [20] launches of each
# program, --long-runs N [2] of them with the first 60 s from launch (CPU,
# the steady ticks and the working set in its second half) and the driven
# ticks, --cpu-seconds S [60], --ticks N [10000], --warmups N [1]. Before
# each pair, the saver's pictures are decoded alone (bench_decode_pictures,
# five fresh processes), to be added to the baseline's minute.
# With the defaults the whole run takes about fifteen minutes.
#
# Then, on each monitor layout of tools/xorg-env.sh (a private Xorg on the
# dummy driver per layout), the first frame (every monitor covered) and the
# working set once the pictures are decoded, of both programs, in shorter
# runs: about two minutes a layout.
#
# Environment:
#   BENCH_BUILD_ROOT  prefix of the build folders (default build/, so Velk.scr
#                     comes from build/win64 and build/win32 as the presets
#                     make them, the bench programs from build/bench-win64)
#   VELK_WINE_DIR     where the Wine prefixes live (see tools/wine-env.sh)
#   BENCH_LAYOUTS     the monitor layouts to measure (default "a b c"; empty
#                     for none)
#   BENCH_LAYOUT_RUNS launches of each program per layout (default 10)
#   BENCH_LINUX       0 to leave out the Linux benchmark that follows (default 1)
#
# A benchmark reports; it never fails because a machine is slow. It exits
# non-zero only when something could not be built or run at all.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build_root="${BENCH_BUILD_ROOT:-build/}"
log() { echo "[bench] $*" >&2; }

# Packages and the Wine prefix template, as for the tests.
ensure_tools() {
    tools/setup.sh >&2 || { log "tools/setup.sh failed"; exit 1; }
}

# Both programs are built alike: the toolchain files link the C++ runtime
# statically, and the build type is the presets' MinSizeRel.
configure_bench() {  # build-dir toolchain
    cmake -S bench -B "$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$2" \
        -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
}

# Builds Velk.scr with a preset and prints its path; prints nothing if it
# cannot be built, so the benchmark still measures the baseline.
build_velk() {  # preset build-dir
    local log_file="$2.bench-build.log"
    mkdir -p "$2"
    if ! cmake --preset "$1" -B "$2" >"$log_file" 2>&1 ||
        ! cmake --build "$2" --target Velk -j2 >>"$log_file" 2>&1; then
        log "Velk.scr did not build in $2 (see $log_file)"
        return 0
    fi
    find "$2" -name Velk.scr -print -quit
}

ensure_tools

log "building"
velk64="$(build_velk win64 "${build_root}win64")"
velk32="$(build_velk win32 "${build_root}win32")"
bench64="${build_root}bench-win64"
bench32="${build_root}bench-win32"
configure_bench "$bench64" mingw-x86_64.cmake && cmake --build "$bench64" -j2 >/dev/null ||
    { log "the bench programs did not build"; exit 1; }
configure_bench "$bench32" mingw-i686.cmake &&
    cmake --build "$bench32" --target bench_baseline bench_decode_pictures -j2 >/dev/null ||
    { log "the i686 baseline did not build"; exit 1; }

# Wine sees the Linux file system as drive Z:.
windows_path() { [ -n "$1" ] && echo "Z:$(realpath "$1")"; }

report64="$(mktemp)"
report32="$(mktemp)"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# A private prefix, Xvfb and wine server per architecture, all ended when
# its driver is done.
source tools/wine-env.sh
source tools/xorg-env.sh
layout_report="$(mktemp)"
trap 'velk_wine_cleanup; velk_xorg_stop; rm -f "$report64" "$report32" "$layout_report"' EXIT
trap 'exit 130' INT TERM
# The CPU time in ms of decoding the saver's pictures alone with the decoder
# it uses, each time in a fresh process as the saver does it once: the
# median of five. Nothing when there is no saver or the tool failed.
decoding_ms() {  # decoder velk
    [ -n "$2" ] || return 0
    local run
    for run in 1 2 3 4 5; do
        timeout 120 "$VELK_WINE64" "$1" "$(windows_path "$2")" 2>/dev/null </dev/null | tr -d '\r'
    done | grep -E '^[0-9.]+$' | sort -n | awk '{ v[NR] = $1 } END { if (NR == 5) print v[3] }'
}
run_driver() {  # arch velk baseline decoder report [driver options...]
    local arch="$1" velk="$2" baseline="$3" decoder="$4" report="$5"
    shift 5
    velk_wine_prefix || { log "could not prepare a Wine prefix"; return 1; }
    velk_xvfb_start || return 1
    velk_wineserver_start || { log "could not start the wine server"; return 1; }
    local decoding
    decoding="$(decoding_ms "$decoder" "$velk")"
    [ -n "$decoding" ] || [ -z "$velk" ] || log "the pictures could not be decoded alone ($arch)"
    log "measuring $arch on display $DISPLAY (progress below)"
    timeout -k 10 3600 "$VELK_WINE64" "$bench64/driver/bench_driver.exe" \
        --baseline "$(windows_path "$baseline")" \
        --velk "$(windows_path "$velk")" \
        --size "velk-$arch=$(windows_path "$velk")" \
        --size "baseline-$arch=$(windows_path "$baseline")" \
        ${decoding:+--decoding-ms "$decoding"} \
        "$@" >"$report"
}
status=0
run_driver x86_64 "$velk64" "$bench64/bench_baseline.exe" "$bench64/bench_decode_pictures.exe" \
    "$report64" "$@" || status=1
velk_wine_cleanup
run_driver i686 "$velk32" "$bench32/bench_baseline.exe" "$bench32/bench_decode_pictures.exe" \
    "$report32" "$@" || status=1
velk_wine_cleanup
if [ "$status" -ne 0 ]; then
    log "the driver failed"
    exit 1
fi

# The covered area of a layout in megapixels: the sum of its monitors.
layout_megapixels() {
    velk_xorg_layout_args "$1" | grep -o -- '--mode [0-9]*x[0-9]*' |
        awk '{ split($2, s, "x"); n += s[1] * s[2] } END { printf "%.2f", n / 1e6 }'
}

# One layout: the driver's two rows that concern the coverage, with the
# layout's name and area in front.
run_layout() {  # layout
    local out
    out="$(mktemp)"
    velk_wine_prefix && velk_xorg_start && velk_xorg_layout "$1" && velk_wineserver_start ||
        { log "could not prepare layout $1"; rm -f "$out"; return 1; }
    log "measuring layout $1 on display $DISPLAY"
    timeout -k 10 1200 "$VELK_WINE64" "$bench64/driver/bench_driver.exe" \
        --baseline "$(windows_path "$bench64/bench_baseline.exe")" \
        --velk "$(windows_path "$velk64")" \
        --runs "${BENCH_LAYOUT_RUNS:-10}" --long-runs 1 --cpu-seconds 5 --ticks 100 >"$out"
    local status=$?
    velk_wine_cleanup
    velk_xorg_stop
    if [ "$status" -eq 0 ]; then
        grep -E '^\| (Launch → first frame|Working set, every picture decoded)' "$out" |
            sed "s/^| /| $1 | $(layout_megapixels "$1") MP | /" >>"$layout_report"
    fi
    rm -f "$out"
    return "$status"
}

for layout in ${BENCH_LAYOUTS-a b c}; do
    run_layout "$layout" || log "layout $layout could not be measured"
done

commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
git diff --quiet HEAD -- . 2>/dev/null || commit="$commit with local changes"
{
    echo "# Benchmark: Velk.scr against the minimal saver"
    echo
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "- Commit: $commit"
    echo "- Machine: $(uname -a)"
    echo "- CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores"
    echo "- Wine: $(/usr/lib/wine/wine64 --version 2>/dev/null)"
    echo "- Screen: Xvfb ${VELK_SCREEN:-1280x1024x24}, no window manager"
    echo "- Load average (1, 5, 15 min) before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "- Command: BENCH_LAYOUTS=\"${BENCH_LAYOUTS-a b c}\" bench/run.sh $*"
    echo
    echo "## x86_64"
    echo
    cat "$report64"
    if [ -s "$layout_report" ]; then
        echo
        echo "### Every monitor covered, by layout"
        echo
        echo "Each layout on its own Xorg (dummy driver, tools/xorg-env.sh): a 1280x1024;"
        echo "b 1920x1080 with a 1280x1024 right of it and a 1024x768 below it;"
        echo "c 3840x2160 with a 1920x1080 right of it. ${BENCH_LAYOUT_RUNS:-10} runs"
        echo "of each program per layout, one of them long (the first 5 s, 100"
        echo "driven ticks) for the working set once the pictures are decoded."
        echo
        echo "| Layout | Covered | Figure | Velk.scr | baseline | Velk / baseline | Target | Met |"
        echo "|---|---|---|---|---|---|---|---|"
        cat "$layout_report"
    fi
    echo
    echo "## i686"
    echo
    echo "The i686 pair runs in Wine's 32-bit layer, whose loader qemu's user-mode"
    echo "emulator executes on this x86_64 machine: every instruction of both"
    echo "programs is emulated, so their absolute times, CPU and memory measure the"
    echo "emulator as much as the program. Only the ratios to the i686 baseline,"
    echo "run the same way, mean anything; on a 32-bit Windows both would run natively."
    echo
    cat "$report32"
    echo
    echo "### How it is measured"
    echo
    cat <<'NOTES'
The driver (bench/driver) is a Windows program that starts each saver with
CreateProcess and watches it from outside. First frame: until a visible
window of the process exists and on every monitor a screen pixel away
from the pictures (near its bottom-right corner) shows the background
colour. Dismiss: SetCursorPos moves the pointer by 10 pixels (Wine turns
that into a WM_MOUSEMOVE for the window under it)
until the process handle is signalled. CPU: user plus kernel time of the
process. On Windows that is GetProcessTimes; Wine 8 answers it for another
process with the caller's own times, so under Wine the driver reads the
kernel's account of the process instead (the schedstat run times of its
threads under /proc, through Wine's drive Z:). CPU to first frame, a span
in which threads may start and end, comes from the process's own total
there (/proc/<pid>/stat), which counts ended threads but steps in 10 ms;
so does the CPU to 2 s after the first frame, the start-up with the work
that follows the first frame (the saver decodes its pictures then) and the
first tick, and so does the CPU over the first minute from launch (every
thread the process has had). The steady ticks are the second half of that
minute: the CPU of the running threads over it, a tick a second. The
minute is judged against the baseline's plus the saver's decoding of its
ten pictures measured alone: bench_decode_pictures (bench/) reads them from
the saver's resources and decodes them with WIC's JPEG decoder to the
saver's 32-bit rows, timing its own thread (schedstat through drive Z:),
in five fresh processes under the same Wine, the median. Neither counts
the wine server's or the X server's share. Memory: GetProcessMemoryInfo;
the working set judged is the one at the half minute, every picture
decoded, and its growth over the driven ticks; "private
bytes" is PagefileUsage, the commit charge, since Wine leaves PrivateUsage
at 0. Objects: GetGuiResources, which Wine answers with 0. Driven ticks:
the slideshow timer's WM_TIMER posted to the window, then two sent WM_NULL
(the second returns only once the tick has run) and UpdateWindow, so that
every tick is followed by its repaint as with the real timer; after them
the driver invalidates the window and checks that the background is
painted again. The baseline is bench/baseline: one frameless window over
the whole virtual screen (every monitor at once, the cheapest cover),
FillRect in WM_PAINT, one 1-second timer that invalidates a 321 x 241
rectangle on the primary monitor, and an end on input; on one monitor its
window is the same size as the saver's, so both carry the same window
surface under Wine.
NOTES
} >bench/RESULTS.md
cat bench/RESULTS.md

# The Linux program against its own minimal module, appended to the results.
[ "${BENCH_LINUX:-1}" = 0 ] || bench/linux/run.sh || log "the Linux benchmark could not run"
