#!/bin/bash
# The run command: builds Velk.scr and runs it under Wine.
#
#   tools/run.sh            the x86_64 screen saver (/s)
#   tools/run.sh /c         any other command line, e.g. the settings dialog
#   tools/run.sh --i686 [command line]
#                           the i686 build instead (preset win32), run by
#                           Wine's 32-bit layer under qemu, as the tests do
#   tools/run.sh --linux [velk options]
#                           the Linux program under XScreenSaver instead
#                           (tools/run-linux.sh)
#   tools/run.sh --wayland [velk options]
#                           the Linux program on Wayland instead, in a
#                           headless sway, or on the session's compositor
#                           when WAYLAND_DISPLAY is set (tools/run-wayland.sh)
#
# With DISPLAY set it runs on that display until it ends (move the mouse).
# Without one it runs on a private Xvfb for VELK_RUN_SECONDS (default 5),
# saves a PNG screenshot, prints its path and then ends the program itself:
# a pointer move ends the saver; the dialog, or anything else still running
# after that, is ended with the prefix's processes (nothing is saved).
# Settings saved with /c stay in the prefix build/wine/user for the next run.
set -uo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --linux ]; then
    shift
    exec tools/run-linux.sh "$@"
fi
if [ "${1:-}" = --wayland ]; then
    shift
    exec tools/run-wayland.sh "$@"
fi
source tools/wine-env.sh

trap velk_wine_cleanup EXIT
trap 'exit 130' INT TERM

preset=win64
if [ "${1:-}" = --i686 ]; then
    preset=win32
    shift
fi

timeout 3600 tools/setup.sh || { velk_log "set-up failed"; exit 1; }
timeout 600 cmake --preset "$preset" >/dev/null || exit 1
timeout 2400 cmake --build --preset "$preset" --target Velk || exit 1
scr="$VELK_ROOT/build/$preset/platform/win32/Velk.scr"

arguments=("$@")
[ ${#arguments[@]} -gt 0 ] || arguments=(/s)

velk_wine_user_prefix || exit 1

if [ -n "${DISPLAY:-}" ]; then
    velk_log "running Velk.scr ${arguments[*]} on $DISPLAY"
    # Bounded, as every command here is; an hour is well past any use.
    timeout 3600 "$VELK_WINE64" "$scr" "${arguments[@]}"
    exit $?
fi

velk_xvfb_start || exit 1
velk_wineserver_start || exit 1
velk_log "running Velk.scr ${arguments[*]} on a private Xvfb ($DISPLAY)"
timeout 600 "$VELK_WINE64" "$scr" "${arguments[@]}" </dev/null >/dev/null 2>&1 &
saver=$!

# The seconds count from the program's first window (Wine names the X
# window's class after the executable): the i686 build, emulated, takes
# several seconds to get there.
for i in $(seq 60); do
    timeout 5 xdotool search --onlyvisible --classname velk.scr >/dev/null 2>&1 && break
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.5
done
sleep "${VELK_RUN_SECONDS:-5}"
mkdir -p build/run
shot="$VELK_ROOT/build/run/velk-$(date +%Y%m%d-%H%M%S).png"
timeout 30 import -display "$DISPLAY" -window root "$shot" || { velk_log "no screenshot"; exit 1; }
echo "$shot"

# A pointer move ends the saver as a user's would. Whatever is still running
# then (the dialog, a message box) is ended with every process of the
# prefix; each step is bounded.
running() { kill -0 "$saver" 2>/dev/null; }
wait_for_end() {  # tenths of a second
    local i
    for i in $(seq "$1"); do
        running || return 0
        sleep 0.1
    done
    ! running
}
timeout 10 xdotool mousemove_relative 10 10 >/dev/null 2>&1
if ! wait_for_end 30; then
    velk_log "ending Velk.scr ${arguments[*]}"
    WINEPREFIX="$VELK_ACTIVE_PREFIX" timeout 20 wineserver -k >/dev/null 2>&1
    wait_for_end 50 || kill -9 "$saver" 2>/dev/null
fi
wait "$saver" 2>/dev/null
exit 0
