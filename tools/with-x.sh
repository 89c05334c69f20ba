#!/bin/bash
# Runs one command on a private X server for the Linux program's tests: an
# Xvfb of one 1280x1024 monitor, or with --monitors LAYOUT an Xorg on the
# dummy driver laid out as one of the layouts of tools/xorg-env.sh. The
# server is ended whatever the command's outcome; the command's exit status
# is this script's.
#
#   tools/with-x.sh build/linux/tests/linux/velk_screen_tests
#   tools/with-x.sh --monitors b build/linux/tests/linux/velk_screen_tests
set -u
source "$(dirname "$0")/wine-env.sh"
source "$(dirname "$0")/xorg-env.sh"

layout=
if [ "${1:-}" = --monitors ]; then
    layout="${2:-}"
    shift 2 || { echo "usage: $0 [--monitors LAYOUT] command [arguments...]" >&2; exit 2; }
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 [--monitors LAYOUT] command [arguments...]" >&2
    exit 2
fi

cleanup() {
    velk_xorg_stop
    if [ -n "${VELK_XVFB_PID:-}" ]; then
        velk_end_process "$VELK_XVFB_PID"
        VELK_XVFB_PID=
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

unset VELK_XVFB_PID VELK_XORG_PID
if [ -n "$layout" ]; then
    velk_xorg_start || exit 1
    velk_xorg_layout "$layout" || exit 1
    export VELK_MONITOR_LAYOUT="$layout"
else
    fdfile="$(mktemp)"
    # -noreset: the tests connect and disconnect many times, and a server
    # that resets as its last client goes refuses the next one meanwhile.
    Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp 5>"$fdfile" >/dev/null 2>&1 &
    VELK_XVFB_PID=$!
    velk_display_from_fd "$fdfile" "$VELK_XVFB_PID" || { rm -f "$fdfile"; velk_log "Xvfb did not start"; exit 1; }
    rm -f "$fdfile"
fi
"$@"
