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

# The prefix's wine server as this Wine build names it: the folder
# <root>/server-<device>-<inode> of the prefix folder, where Debian's build
# takes <root> from /run/user/<uid>/wine when that exists, else from the
# folder named in the prefix's "wineserver" file under TMPDIR; Wine's own
# default is /tmp/.wine-<uid>.
server_dir() {
    uid=$(id -u)
    if [ -d "/run/user/$uid" ]; then
        root="/run/user/$uid/wine"
    elif [ -r "$WINEPREFIX/wineserver" ]; then
        root="${TMPDIR:-/tmp}/$(head -n 1 "$WINEPREFIX/wineserver")"
    else
        root="/tmp/.wine-$uid"
    fi
    set -- $(stat -L -c '%d %i' "$WINEPREFIX" 2>/dev/null)
    [ $# -eq 2 ] || return 1
    printf '%s/server-%x-%x\n' "$root" "$1" "$2"
}
# Whether process `pid` listens on a Unix socket: a server being ended has
# closed the socket it accepts programs on, though it still holds its lock.
listening() {  # pid
    find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null |
        awk 'FILENAME == "-" { sub(/^socket:\[/, ""); sub(/\]$/, ""); mine[$0]; next }
             $4 == "00010000" && ($7 in mine) { found = 1 } END { exit !found }' - /proc/net/unix
}
# The server that serves the prefix, as "pid P (accepting), socket S": the
# process that holds the server folder's lock (from /proc/locks), whether it
# accepts programs, and the inode of the socket that programs connect to,
# "none" for either that is missing.
server_state() {
    dir=$(server_dir) || { echo "no server folder"; return; }
    pid=
    set -- $(stat -c '%d %i' "$dir/lock" 2>/dev/null)
    if [ $# -eq 2 ]; then
        lock=$(printf '%02x:%02x:%s' $(( ($1 >> 8) & 0xfff )) \
               $(( ($1 & 0xff) | (($1 >> 12) & 0xfff00) )) "$2")
        pid=$(awk -v lock="$lock" '$2 == "POSIX" && $4 == "WRITE" && $6 == lock { print $5; exit }' \
              /proc/locks 2>/dev/null)
    fi
    socket=$(stat -c %i "$dir/socket" 2>/dev/null) || socket=
    accepting=
    if [ -n "$pid" ]; then
        if listening "$pid"; then accepting=" (accepting)"; else accepting=" (not accepting)"; fi
    fi
    echo "pid ${pid:-none}$accepting, socket ${socket:-none}"
}
# The files' sizes, through this shell's descriptors of the removed files.
written() { stat -L -c %s "/proc/$$/fd/$1" 2>/dev/null || echo 0; }

attempt=1
while :; do
    server_before=$(server_state)
    started=$(date +%s%N)
    timeout -k 5 "${VELK_WINE_TIMEOUT:-90}" /usr/lib/wine/wine64 "$@" </dev/null >&3 2>&5 &
    program=$!
    wait "$program"
    status=$?
    program=
    ended=$(date +%s%N)
    took=$(( (ended - started) / 1000000 ))
    cat <&4
    cat <&6 >&2

    # The programs run here are GoogleTest programs, which write their first
    # lines before any test begins. One that wrote nothing at all never got
    # that far: Wine did not start it, or it was killed (a Windows process
    # ended from outside even leaves exit status 0). That is no test's
    # result, pass or fail: it fails, and says so with its status and time.
    [ "$(written 3)" -eq 0 ] && [ "$(written 5)" -eq 0 ] || break
    how="exit status $status"
    [ "$status" -gt 128 ] && [ "$status" -lt 160 ] &&
        how="signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
    echo "wine-emulator: $1 ended ($how) after $took ms" \
         "without writing anything: it was killed or Wine did not start it" >&2
    # Wine's loader ends silently, with the status of the server it tried to
    # start, when it finds the prefix's server gone, and a program of a server
    # that is being ended goes with status 1: so say which server the
    # program met.
    server_after=$(server_state)
    if [ "$server_after" = "$server_before" ]; then
        echo "wine-emulator: the prefix's wine server ran throughout ($server_before)" >&2
    else
        echo "wine-emulator: the prefix's wine server changed while the program ran" \
             "(before: $server_before; after: $server_after)" >&2
    fi
    [ "$status" -eq 0 ] && status=1
    # A program that provably never ran starts once more: its server went
    # away under it, or it ended sooner than any program's own code runs
    # here (with the persistent server a test program writes its first line
    # about 150 ms after its start; Wine's loader ends sooner only when it
    # gives up). No test of it ran, so no result is hidden; the log says so.
    [ "$attempt" -eq 1 ] || break
    [ "$took" -lt 100 ] || [ "$server_after" != "$server_before" ] || break
    echo "wine-emulator: no test of it ran; starting it once more" >&2
    end_leftovers
    attempt=2
done

if [ "$status" -ne 0 ]; then
    [ "$status" -eq 124 ] && echo "wine-emulator: timed out after ${VELK_WINE_TIMEOUT:-90} s" >&2
    end_leftovers
fi
exit "$status"
