#!/bin/bash
# Runs the Linux program, as `tools/run.sh --linux [options]`.
#
# With DISPLAY set: `velk` alone on that display, covering it until a key,
# a click or a move ends it. Without one: the package's files installed into
# a private folder, the real XScreenSaver daemon on a private Xvfb (run as
# the unprivileged user velk-run, made when missing, if this runs as root)
# with `velk --root [options]` as its one program, activated for
# VELK_RUN_SECONDS (default 5); then a PNG screenshot, whose path it prints,
# and everything ended and removed.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

timeout 3600 tools/setup.sh || { velk_log "set-up failed"; exit 1; }
timeout 600 cmake --preset linux >/dev/null || exit 1
timeout 2400 cmake --build --preset linux --target velk_deb || exit 1

if [ -n "${DISPLAY:-}" ]; then
    velk_log "running velk $* on $DISPLAY"
    # On that X display even in a Wayland session, which sets
    # WAYLAND_DISPLAY too; an option given after it still wins.
    timeout 3600 build/linux/platform/x11/velk --x11 "$@"
    exit $?
fi

deb="$(ls build/linux/velk-xscreensaver_*.deb | head -1)"
folder=
daemon=
as_user=()
cleanup() {
    if [ -n "$daemon" ]; then
        timeout 10 "${as_user[@]}" env HOME="$folder/home" xscreensaver-command -exit >/dev/null 2>&1
        velk_end_process "$daemon"
        daemon=
    fi
    [ -n "${VELK_XVFB_PID:-}" ] && velk_end_process "$VELK_XVFB_PID"
    VELK_XVFB_PID=
    [ -n "$folder" ] && rm -rf "$folder"
    folder=
}
trap cleanup EXIT
trap 'exit 130' INT TERM

folder="$(mktemp -d /tmp/velk-run-XXXXXX)" && chmod 755 "$folder" || exit 1
timeout 60 dpkg-deb -x "$deb" "$folder" || exit 1
mkdir "$folder/home"
program="$folder/usr/libexec/xscreensaver/velk"
printf 'mode:\t\tone\nselected:\t0\ntimeout:\t0:30:00\nlock:\t\tFalse\nsplash:\t\tFalse\nfade:\t\tFalse\nunfade:\t\tFalse\nprograms:\t\\\n\t\t%s --root %s \\n\\\n\n' \
    "$program" "$*" >"$folder/home/.xscreensaver"

fdfile="$(mktemp)"
Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp 5>"$fdfile" >/dev/null 2>&1 &
VELK_XVFB_PID=$!
velk_display_from_fd "$fdfile" "$VELK_XVFB_PID" || { rm -f "$fdfile"; velk_log "Xvfb did not start"; exit 1; }
rm -f "$fdfile"

# XScreenSaver refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then
    id velk-run >/dev/null 2>&1 ||
        useradd --system --no-create-home --shell /usr/sbin/nologin velk-run || exit 1
    chown -R velk-run: "$folder/home"
    timeout 10 xhost +SI:localuser:velk-run >/dev/null || exit 1
    as_user=(setpriv --reuid=velk-run --regid=velk-run --init-groups --)
fi
command=(env HOME="$folder/home" XAUTHORITY= DISPLAY="$DISPLAY")

timeout 600 "${as_user[@]}" "${command[@]}" xscreensaver -no-splash >"$folder/xscreensaver.log" 2>&1 &
daemon=$!
for i in $(seq 100); do
    timeout 5 "${as_user[@]}" "${command[@]}" xscreensaver-command -time >/dev/null 2>&1 && break
    sleep 0.2
done
velk_log "running velk --root $* under XScreenSaver on a private Xvfb ($DISPLAY)"
timeout 10 "${as_user[@]}" "${command[@]}" xscreensaver-command -activate >/dev/null || exit 1
sleep "${VELK_RUN_SECONDS:-5}"
mkdir -p build/run
shot="$VELK_ROOT/build/run/velk-linux-$(date +%Y%m%d-%H%M%S).png"
timeout 30 import -display "$DISPLAY" -window root "$shot" || { velk_log "no screenshot"; exit 1; }
echo "$shot"
