#!/bin/bash
# The run command: builds the x86_64 Velk.scr and runs it under Wine.
#
#   tools/run.sh            the screen saver (/s)
#   tools/run.sh /c         any other command line, e.g. the settings dialog
#
# With DISPLAY set it runs on that display until it ends (move the mouse).
# Without one it runs on a private Xvfb for VELK_RUN_SECONDS (default 5),
# saves a PNG screenshot, prints its path and ends the saver. Settings saved
# with /c stay in the prefix build/wine/user for the next run.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

trap velk_wine_cleanup EXIT
trap 'exit 130' INT TERM

timeout 3600 tools/setup.sh || { velk_log "set-up failed"; exit 1; }
timeout 600 cmake --preset win64 >/dev/null || exit 1
timeout 2400 cmake --build --preset win64 --target Velk || exit 1
scr="$VELK_ROOT/build/win64/platform/win32/Velk.scr"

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

sleep "${VELK_RUN_SECONDS:-5}"
mkdir -p build/run
shot="$VELK_ROOT/build/run/velk-$(date +%Y%m%d-%H%M%S).png"
timeout 30 import -display "$DISPLAY" -window root "$shot" || { velk_log "no screenshot"; exit 1; }
echo "$shot"

# A pointer move ends the saver as a user's would; the cleanup ends anything
# that is left (the dialog, for one).
timeout 10 xdotool mousemove_relative 10 10 >/dev/null 2>&1
for i in $(seq 30); do
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
done
wait "$saver" 2>/dev/null
exit 0
