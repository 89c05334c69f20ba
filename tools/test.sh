#!/bin/bash
# The test command: sets up the machine, builds the four presets and runs
# every test, native, of the Linux program on private X servers, of the
# Wayland harness under headless compositors, and under
# Wine (the installer packages' among them), then checks the release. Exits non-zero when anything fails, and leaves no
# process behind.
#
#   tools/test.sh
#
# Builds in build/native, build/linux, build/win64 and build/win32 (the
# presets' own directories). The Wine suite runs twice, the same x86_64 test programs
# starting first the x86_64 Velk.scr, then the i686 one (VELK_TEST_ARCH,
# see tests/wine/support/builds.h). Each run gets a fresh copy of the prefix
# template, a private Xvfb and a persistent wine server, all ended on every
# way out.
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
for preset in native linux win64 win32; do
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

# The Linux program: its package, and the program on private X servers
# (each group on a server of its own, two at a time), XScreenSaver's daemon
# among them; and the Wayland tests, each under a headless compositor of
# its own.
if is_built linux; then
    step "tests: Linux program"
    run timeout 900 ctest --preset linux -j2
fi

# A short bounded fuzzing run of each target (the script's default). Run
# through bash, so that a lost run bit cannot skip it.
step "fuzzing"
if [ -f tools/fuzz.sh ]; then
    run timeout 1200 bash tools/fuzz.sh
else
    failed+=("tools/fuzz.sh is missing")
fi

# The whole Wine suite against one architecture's Velk.scr, in an
# environment of its own (prefix, Xvfb, wine server) that is ended before it
# returns, and from a CTest folder of its own that only includes
# build/win64's tests, so that two runs at once keep their logs and cost
# data apart. Run it in the background only (`wine_suite i686 &`): its
# traps are those of the background process, which a TERM then ends with
# everything it started.
wine_suite() {  # x86_64 | i686
    local folder="build/wine-tests/$1" tests= begun status
    trap velk_wine_cleanup EXIT
    # ctest runs in the background so that a signal is handled at once.
    trap '[ -n "$tests" ] && kill "$tests" 2>/dev/null; exit 130' INT TERM
    mkdir -p "$folder"
    echo "subdirs(\"$VELK_ROOT/build/win64\")" >"$folder/CTestTestfile.cmake"
    velk_wine_prefix && velk_xvfb_start && velk_wineserver_start ||
        { velk_log "no Wine environment for the $1 tests"; exit 1; }
    echo "Velk.scr $1: Wine prefix $WINEPREFIX, display $DISPLAY"
    begun=$(date +%s)
    VELK_TEST_ARCH="$1" timeout 3000 ctest --test-dir "$folder" -L wine \
        --output-on-failure --no-tests=error </dev/null &
    tests=$!
    wait "$tests"
    status=$?
    echo "==== Wine suite, $1 Velk.scr: exit $status after $(( $(date +%s) - begun )) s"
    exit $status
}

# The two runs go side by side: a Wine test spends most of its time waiting
# for windows, so two of them share the two cores well, and the emulated
# i686 run is the longer one. The test programs list their tests once
# first, so that the two runs do not both write those lists.
suite_pids=()
end_suites() {
    local pid
    for pid in "${suite_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${suite_pids[@]}"; do wait "$pid" 2>/dev/null; done
    suite_pids=()
}
trap 'end_suites; velk_wine_cleanup' EXIT

if is_built win32; then
    step "tests: i686 package checks"
    run timeout 600 ctest --preset win32
fi
if is_built win64; then
    architectures=(x86_64)
    is_built win32 && architectures+=(i686)
    step "tests: Wine suite against the ${architectures[*]} Velk.scr, side by side"
    mkdir -p build/wine-tests
    run timeout 600 tools/with-wine.sh ctest --preset win64 -N >/dev/null
    for arch in "${architectures[@]}"; do
        wine_suite "$arch" >"build/wine-tests/$arch.log" 2>&1 &
        suite_pids+=($!)
    done
    for i in "${!architectures[@]}"; do
        wait "${suite_pids[$i]}"
        status=$?
        cat "build/wine-tests/${architectures[$i]}.log"
        [ $status -eq 0 ] || failed+=("Wine suite, ${architectures[$i]} Velk.scr (exit $status)")
    done
    suite_pids=()
    # The rest of the win64 tree: the executable's checks and the installer
    # packages, whose tests make Wine prefixes of their own.
    step "tests: x86_64 package checks and the installer packages under Wine"
    run timeout 1800 tools/with-wine.sh ctest --preset win64 -LE wine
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
