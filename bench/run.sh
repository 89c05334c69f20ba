#!/bin/bash
# Measures Velk.scr against the cheapest possible saver (bench/baseline),
# both run under Wine on a private Xvfb, and writes bench/RESULTS.md.
#
#   bench/run.sh [driver options...]
#
# Driver options (defaults in brackets): --runs N [5] launches of each
# program, --long-runs N [2] of them with 60 s of slideshow CPU, memory and
# the driven ticks, --cpu-seconds S [60], --ticks N [10000], --warmups N [1].
# With the defaults the whole run takes about six minutes.
#
# Environment:
#   BENCH_BUILD_ROOT  prefix of the build folders (default build/, so Velk.scr
#                     comes from build/win64 and build/win32 as the presets
#                     make them, the bench programs from build/bench-win64)
#   VELK_WINE_DIR     where the Wine prefixes live (see tools/wine-env.sh)
#
# A benchmark reports; it never fails because a machine is slow. It exits
# non-zero only when something could not be built or run at all.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build_root="${BENCH_BUILD_ROOT:-build/}"
log() { echo "[bench] $*" >&2; }

ensure_tools() {
    local missing=0 tool
    for tool in cmake x86_64-w64-mingw32-g++ i686-w64-mingw32-g++ Xvfb /usr/lib/wine/wine64; do
        command -v "$tool" >/dev/null 2>&1 || missing=1
    done
    [ "$missing" = 0 ] && return 0
    if [ -x tools/setup.sh ]; then
        tools/setup.sh
    else
        log "installing the cross compilers, Wine and Xvfb"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq cmake g++-mingw-w64-x86-64 \
            g++-mingw-w64-i686 wine wine64 xvfb xauth >/dev/null
    fi
}

# Both programs are built alike: the toolchain files link the C++ runtime
# statically, and the build type is the presets' MinSizeRel.
configure() {  # source-dir build-dir toolchain
    cmake -S "$1" -B "$2" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$3" \
        -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
}

# Builds Velk.scr in one architecture and prints its path; prints nothing if
# it cannot be built, so the benchmark still measures the baseline.
build_velk() {  # build-dir toolchain
    if ! configure . "$1" "$2" || ! cmake --build "$1" --target Velk -j2 >"$1.bench-build.log" 2>&1; then
        log "Velk.scr did not build in $1 (see $1.bench-build.log)"
        return 0
    fi
    find "$1" -name Velk.scr -print -quit
}

ensure_tools

log "building"
velk64="$(build_velk "${build_root}win64" mingw-x86_64.cmake)"
velk32="$(build_velk "${build_root}win32" mingw-i686.cmake)"
bench64="${build_root}bench-win64"
bench32="${build_root}bench-win32"
configure bench "$bench64" mingw-x86_64.cmake && cmake --build "$bench64" -j2 >/dev/null ||
    { log "the bench programs did not build"; exit 1; }
configure bench "$bench32" mingw-i686.cmake &&
    cmake --build "$bench32" --target bench_baseline -j2 >/dev/null ||
    { log "the i686 baseline did not build"; exit 1; }

# Wine sees the Linux file system as drive Z:.
windows_path() { [ -n "$1" ] && echo "Z:$(realpath "$1")"; }

report="$(mktemp)"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# A private prefix, Xvfb and wine server, all ended when the driver is done.
source tools/wine-env.sh
trap 'velk_wine_cleanup; rm -f "$report"' EXIT
trap 'exit 130' INT TERM
run_driver() {
    velk_wine_prefix || { log "could not prepare a Wine prefix"; return 1; }
    velk_xvfb_start || return 1
    velk_wineserver_start || { log "could not start the wine server"; return 1; }
    log "measuring on display $DISPLAY (progress below)"
    timeout -k 10 3600 "$VELK_WINE64" "$bench64/driver/bench_driver.exe" \
        --baseline "$(windows_path "$bench64/bench_baseline.exe")" \
        --velk "$(windows_path "$velk64")" \
        --size "velk-x86_64=$(windows_path "$velk64")" \
        --size "baseline-x86_64=$(windows_path "$bench64/bench_baseline.exe")" \
        --size "velk-i686=$(windows_path "$velk32")" \
        --size "baseline-i686=$(windows_path "$bench32/bench_baseline.exe")" \
        "$@" >"$report"
}
run_driver "$@"
status=$?
velk_wine_cleanup
if [ "$status" -ne 0 ]; then
    log "the driver failed (status $status)"
    exit 1
fi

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
    echo "- Command: bench/run.sh $*"
    echo
    cat "$report"
    echo
    echo "### How it is measured"
    echo
    cat <<'NOTES'
The driver (bench/driver) is a Windows program that starts each saver with
CreateProcess and watches it from outside. First frame: until a visible
window of the process exists and a screen pixel away from the pictures
shows the background colour. Dismiss: SetCursorPos moves the pointer by
10 pixels (Wine turns that into a WM_MOUSEMOVE for the window under it)
until the process handle is signalled. CPU: GetProcessTimes, user plus
kernel; Wine reads another process's times in steps of 10 ms and counts
neither the wine server's nor the X server's share. Memory:
GetProcessMemoryInfo; "private bytes" is PagefileUsage, the commit
charge, since Wine leaves PrivateUsage at 0. Objects: GetGuiResources,
which Wine answers with 0. Driven ticks: the slideshow timer's WM_TIMER
posted to the window, each followed by a sent WM_NULL so that at most one
is queued; after them the driver invalidates the window and checks that
the background is painted again. The baseline is bench/baseline: a
frameless full-screen window, FillRect in WM_PAINT, one 1-second timer
that invalidates a 321 x 241 rectangle, and an end on input.
NOTES
} >bench/RESULTS.md
cat bench/RESULTS.md
