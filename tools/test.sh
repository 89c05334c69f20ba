#!/bin/bash
# The test command: sets up the machine, builds the three presets and runs
# every test, native and under Wine (the installer packages' among them),
# then checks the release. Exits non-zero when anything fails, and leaves no
# process behind.
#
#   tools/test.sh
#
# Builds in build/native, build/win64 and build/win32 (the presets' own
# directories). The Wine tests get a fresh copy of the prefix template, a
# private Xvfb and a persistent wine server, all ended on every way out.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

trap velk_wine_cleanup EXIT
trap 'exit 130' INT TERM

started=$(date +%s)
failed=()

step() { echo; echo "==== $* ($(( $(date +%s) - started )) s)"; }

# Runs one step; a failure is remembered and the remaining steps still run.
run() {
    "$@"
    local status=$?
    [ $status -eq 0 ] || failed+=("$* (exit $status)")
    return $status
}

step "set-up"
timeout 3600 tools/setup.sh || { velk_log "set-up failed"; exit 1; }

built=()
for preset in native win64 win32; do
    step "configure and build: $preset"
    if run timeout 600 cmake --preset "$preset" >/dev/null &&
       run timeout 2400 cmake --build --preset "$preset"; then
        built+=("$preset")
    fi
done
is_built() { [[ " ${built[*]} " == *" $1 "* ]]; }

if is_built native; then
    step "tests: native"
    run timeout 1800 ctest --preset native
fi

# A short bounded fuzzing run of each target (the script's default).
if [ -x tools/fuzz.sh ]; then
    step "fuzzing"
    run timeout 1200 tools/fuzz.sh
fi

if is_built win64; then
    step "tests: win64 under Wine"
    if velk_wine_prefix && velk_xvfb_start && velk_wineserver_start; then
        echo "Wine prefix $WINEPREFIX, display $DISPLAY"
        run timeout 3000 ctest --preset win64
    else
        failed+=("Wine environment for the win64 tests")
    fi
    velk_wine_cleanup
fi

if is_built win32; then
    step "tests: win32 (checked from Linux; i686 programs cannot run here)"
    run timeout 600 ctest --preset win32
    scr=build/win32/platform/win32/Velk.scr
    if [ -f "$scr" ] && i686-w64-mingw32-objdump -f "$scr" | grep -q 'file format pei-i386'; then
        echo "$scr: PE32, i386"
    else
        echo "$scr: missing or not a PE32 i386 executable"
        failed+=("i686 Velk.scr")
    fi
fi

# The release: both executables and packages built again elsewhere must be
# the same, and the release folder must hold what users get.
if is_built win64 && is_built win32; then
    step "release: a second build compared"
    run timeout 1800 tests/installer/reproducible.sh
    step "release: the release folder"
    run timeout 1800 tests/installer/dist_test.sh
fi

step "done"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED:"
    printf '  %s\n' "${failed[@]}"
    exit 1
fi
echo "All builds and tests passed."
