#!/bin/sh
# CTest's way into Wine: CMAKE_CROSSCOMPILING_EMULATOR of the x86_64 build.
# Runs one Windows program with the 64-bit loader in the prefix and on the
# display that tools/with-wine.sh has prepared, bounded in time.
#
#   wine-emulator.sh program.exe [arguments...]
#
# Environment: WINEPREFIX and DISPLAY (both required; tools/with-wine.sh sets
# them), VELK_WINE_TIMEOUT (seconds, default 90; keep it below the test's
# CTest timeout so that this script, not CTest, does the cleaning up).
set -u

if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "wine-emulator: WINEPREFIX and DISPLAY are not set; run the tests" \
         "through tools/with-wine.sh (or tools/test.sh)" >&2
    exit 2
fi

export WINEDEBUG="${WINEDEBUG:--all}"
# Keep Wine from offering to install Mono or Gecko in the middle of a test.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

# Wine's own background processes (services, devices, the desktop window)
# that this run may start inherit its output files and outlive it. Were
# those CTest's pipes, CTest would wait for them to close until its
# timeout; so the program writes to files, and this script passes them on.
# Each file is removed as soon as it is open, writer and reader kept on
# descriptors: nothing is left on disk, even when CTest kills this script
# with a signal that no trap can catch.
out="$(mktemp)" && err="$(mktemp)" || exit 1
exec 3>"$out" 4<"$out" 5>"$err" 6<"$err"
rm -f "$out" "$err"

# timeout ends only the program it started. After a failure or a timeout the
# program may have left children behind (a saver it started, a message box):
# end everything in the prefix so that the next test starts clean, and bring
# the persistent server back for the tests that follow.
end_leftovers() {
    timeout 20 wineserver -k >/dev/null 2>&1
    timeout 20 wineserver -w >/dev/null 2>&1
    timeout 20 wineserver -p >/dev/null 2>&1
}
# Stopped by CTest or by hand: the program and whatever it started go too.
program=
on_signal() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    end_leftovers
    cat <&4
    cat <&6 >&2
    exit 143
}
trap on_signal TERM INT HUP

started=$(date +%s%N)
timeout -k 5 "${VELK_WINE_TIMEOUT:-90}" /usr/lib/wine/wine64 "$@" </dev/null >&3 2>&5 &
program=$!
wait "$program"
status=$?
program=
ended=$(date +%s%N)
cat <&4
cat <&6 >&2

# The files' sizes, through this shell's descriptors of the removed files.
written() { stat -L -c %s "/proc/$$/fd/$1" 2>/dev/null || echo 0; }

# The programs run here are GoogleTest programs, which write their first
# lines before any test begins. One that wrote nothing at all never got that
# far: Wine did not start it, or it was killed (a Windows process ended from
# outside even leaves exit status 0). That is no test's result, pass or fail:
# it fails, and says so with its status and time.
if [ "$(written 3)" -eq 0 ] && [ "$(written 5)" -eq 0 ]; then
    how="exit status $status"
    [ "$status" -gt 128 ] && [ "$status" -lt 160 ] &&
        how="signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
    echo "wine-emulator: $1 ended ($how) after $(( (ended - started) / 1000000 )) ms" \
         "without writing anything: it was killed or Wine did not start it" >&2
    [ "$status" -eq 0 ] && status=1
fi

if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && echo "wine-emulator: timed out after ${VELK_WINE_TIMEOUT:-90} s" >&2
    end_leftovers
fi
exit "$status"
