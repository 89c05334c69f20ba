#!/bin/bash
# Runs one command with a Wine environment on an X server with several
# monitors: a fresh copy of the prefix template, a private Xorg on the dummy
# driver laid out as one of the named layouts (see tools/xorg-env.sh), a
# persistent wine server. Everything is ended and removed afterwards,
# whatever the command's outcome. The command sees the layout's name in
# VELK_MONITOR_LAYOUT.
#
#   tools/with-monitors.sh b ctest --test-dir build/win64 -R monitors
#
# The command's exit status is this script's. Any WINEPREFIX and DISPLAY of
# the caller are replaced: the Wine programs of one prefix share one desktop
# and so one X server.
set -u
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/xorg-env.sh"

if [ $# -lt 2 ]; then
    echo "usage: $0 layout command [arguments...]" >&2
    exit 2
fi
layout="$1"
shift
velk_xorg_layout_args "$layout" >/dev/null || { velk_log "no monitor layout '$layout'"; exit 2; }

cleanup() {
    velk_wine_cleanup
    velk_xorg_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

unset VELK_ACTIVE_PREFIX VELK_OWN_PREFIX VELK_XVFB_PID
velk_wine_prefix || { velk_log "could not prepare a Wine prefix"; exit 1; }
velk_xorg_start || exit 1
# Laid out before the first Wine program starts, never while one runs.
velk_xorg_layout "$layout" || exit 1
velk_wineserver_start || { velk_log "could not start the wine server"; exit 1; }

export VELK_MONITOR_LAYOUT="$layout"
"$@"
