#!/bin/bash
# Runs the Linux program on Wayland, as `tools/run.sh --wayland [options]`.
#
# With WAYLAND_DISPLAY set: `velk --wayland [options]` on that compositor,
# until a key, a click or a move ends it. Without it: a headless sway (the
# pixman renderer, no Xwayland) as the unprivileged account velk-wayland
# (made when missing, if this runs as root; the Wayland tests use the same
# one) with two outputs, 1280x1024 and 1024x768 to its right; `velk
# --wayland [options]` on it until every output is covered, then for
# VELK_RUN_SECONDS more (default 5); then a PNG screenshot of each output
# (grim -o NAME) in a new folder under build/run/, whose path it prints,
# and everything it started ended and removed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source tools/wine-env.sh

timeout 3600 tools/setup.sh || { velk_log "set-up failed"; exit 1; }
timeout 600 cmake --preset linux >/dev/null || exit 1
timeout 2400 cmake --build --preset linux --target velk || exit 1
program="$VELK_ROOT/build/linux/platform/x11/velk"

if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    velk_log "running velk --wayland $* on $WAYLAND_DISPLAY"
    # An option given after --wayland still wins.
    timeout 3600 "$program" --wayland "$@"
    exit $?
fi

outputs=("HEADLESS-1 1280 1024 0 0" "HEADLESS-2 1024 768 1280 0")
runtime=
sway=
saver=
cleanup() {
    [ -n "$saver" ] && velk_end_process "$saver"
    [ -n "$sway" ] && velk_end_process "$sway"
    [ -n "$runtime" ] && rm -rf "$runtime"
    saver='' sway='' runtime=''
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# sway refuses to run as root.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    id velk-wayland >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            velk-wayland || exit 1
    as_user=(setpriv --pdeathsig KILL --reuid velk-wayland --regid velk-wayland --clear-groups --)
fi

# A runtime folder of its own, so that nothing meets a test's compositor.
runtime="$(mktemp -d /tmp/velk-run-wayland-XXXXXX)" || exit 1
chmod 0700 "$runtime"
[ "$(id -u)" -eq 0 ] && { chown velk-wayland: "$runtime" || exit 1; }
{
    echo "xwayland disable"
    for output in "${outputs[@]}"; do
        read -r name width height x y <<<"$output"
        echo "output $name mode ${width}x$height position $x $y"
    done
} >"$runtime/config"
chmod 0644 "$runtime/config"

"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS=${#outputs[@]} \
    timeout 900 sway --config "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway=$!

# The sockets' names are sway's choice: found by listing the folder.
socket='' ipc=''
for _ in $(seq 100); do
    for path in "$runtime"/wayland-* "$runtime"/sway-ipc.*; do
        case "$path" in
            *.lock | *'*') ;;
            */wayland-*) socket="${path##*/}" ;;
            *) ipc="$path" ;;
        esac
    done
    [ -n "$socket" ] && [ -n "$ipc" ] &&
        SWAYSOCK="$ipc" timeout 5 swaymsg -t get_version >/dev/null 2>&1 && break
    kill -0 "$sway" 2>/dev/null || break
    socket=''
    sleep 0.1
done
[ -n "$socket" ] || { velk_log "sway did not start:"; cat "$runtime/sway.log" >&2; exit 1; }
client=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc")

velk_log "running velk --wayland $* in a headless sway ($socket, ${#outputs[@]} outputs)"
timeout 600 "${client[@]}" "$program" --wayland "$@" </dev/null >"$runtime/velk.log" 2>&1 &
saver=$!

# Shown once no corner of any output has sway's empty grey (#3f3f3f) left:
# one screenshot of each output (grim's PPM: a three-line header, then three
# bytes a pixel), its corners read from the file.
covered() {
    local output name width height x y file header corner
    file="$runtime/check.ppm"
    for output in "${outputs[@]}"; do
        read -r name width height x y <<<"$output"
        timeout 10 "${client[@]}" grim -t ppm -o "$name" "$file" 2>/dev/null || return 1
        header="$(head -n 3 "$file" | wc -c)"
        for corner in 0 $((width - 1)) $(((height - 1) * width)) $((height * width - 1)); do
            [ "$(od -An -tx1 -j $((header + 3 * corner)) -N 3 "$file" | tr -d ' \n')" = 3f3f3f ] &&
                return 1
        done
    done
    return 0
}
for _ in $(seq 100); do
    covered && break
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
done
if ! kill -0 "$saver" 2>/dev/null; then
    wait "$saver"
    velk_log "velk ended before it covered the outputs (exit $?):"
    cat "$runtime/velk.log" >&2
    saver=
    exit 1
fi
covered || velk_log "not every output is covered yet; the screenshots show what there is"
sleep "${VELK_RUN_SECONDS:-5}"

shots="$VELK_ROOT/build/run/velk-wayland-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$shots" || exit 1
for output in "${outputs[@]}"; do
    read -r name _ <<<"$output"
    timeout 30 "${client[@]}" grim -o "$name" "$shots/$name.png" ||
        { velk_log "no screenshot of $name"; exit 1; }
done
echo "$shots"

# SIGTERM ends the saver at once with exit code 0, as an idle manager's
# resume would.
kill -TERM "$saver"
for _ in $(seq 50); do
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$saver" 2>/dev/null; then
    velk_log "velk did not end on SIGTERM"
    exit 1
fi
wait "$saver"
status=$?
saver=
[ "$status" -eq 0 ] || { velk_log "velk ended with exit code $status:"; cat "$runtime/velk.log" >&2; exit 1; }
exit 0
