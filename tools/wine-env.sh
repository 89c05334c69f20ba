# Shared shell functions for the tools that run Windows programs under Wine:
# the prefix template, a private copy of it per run, a private Xvfb, the
# persistent wine server, and the cleanup that leaves no process behind.
# Source it from bash; it defines functions and variables, nothing runs.
#
#   velk_wine_template      create the prefix template once (locked, atomic)
#   velk_wine_prefix        copy the template to a fresh prefix; sets WINEPREFIX
#   velk_wine_user_prefix   the lasting prefix of tools/run.sh, made from the
#                           template on first use, so settings saved with /c
#                           stay for the next run; sets WINEPREFIX
#   velk_xvfb_start         start a private Xvfb; sets DISPLAY and VELK_XVFB_PID
#   velk_wineserver_start   keep the wine server alive between programs
#   velk_wine_cleanup       end the prefix's processes, its server and Xvfb;
#                           remove the prefix copy
#
# Settings from the environment:
#   VELK_WINE_DIR       where the template and the run prefixes live
#                       (default <repo>/build/wine)
#   VELK_KEEP_PREFIX=1  keep the run prefix after cleanup, for a post mortem
#   VELK_SCREEN         Xvfb screen geometry (default 1280x1024x24)

VELK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELK_WINE_DIR="${VELK_WINE_DIR:-$VELK_ROOT/build/wine}"
VELK_WINE_TEMPLATE="$VELK_WINE_DIR/template"
VELK_WINE64=/usr/lib/wine/wine64

export WINEDEBUG="${WINEDEBUG:--all}"
# Mono and Gecko are not installed and not needed (without this wineboot
# would try to offer them), and no program here wants desktop menu entries.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

velk_log() { echo "[$(basename "$0")] $*" >&2; }

# The template is made once: wineboot, then unmanaged top-level windows
# (without a window manager, managed windows take about 2 s to hide or
# close and lose their maximised state). Runs copy it; nobody runs in it.
velk_wine_template_ready() {
    # A template made before Wine's 32-bit layer was installed lacks it.
    [ -f "$VELK_WINE_TEMPLATE/.velk-ready" ] &&
        [ -f "$VELK_WINE_TEMPLATE/drive_c/windows/syswow64/kernel32.dll" ]
}

velk_wine_template() {
    velk_wine_template_ready && return 0
    mkdir -p "$VELK_WINE_DIR"
    (
        # Two builds in one checkout may get here together: one makes it.
        flock -w 300 9 || { velk_log "waited too long for the template lock"; exit 1; }
        velk_wine_template_ready && exit 0
        velk_log "creating the Wine prefix template in $VELK_WINE_TEMPLATE"
        local work="$VELK_WINE_DIR/template.partial"
        rm -rf "$work" "$VELK_WINE_TEMPLATE"
        (
            export WINEPREFIX="$work"
            unset DISPLAY
            timeout 300 "$VELK_WINE64" wineboot -i >/dev/null 2>&1
            timeout 60 "$VELK_WINE64" 'C:\windows\system32\reg.exe' add 'HKCU\Software\Wine\X11 Driver' \
                /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || exit 1
            # The registry reaches the disk when the server ends.
            timeout 60 wineserver -w
        ) || { timeout 20 env WINEPREFIX="$work" wineserver -k 2>/dev/null; rm -rf "$work"; exit 1; }
        grep -q '"Managed"="N"' "$work/user.reg" || { velk_log "template lacks Managed=N"; exit 1; }
        [ -f "$work/drive_c/windows/syswow64/kernel32.dll" ] ||
            { velk_log "template lacks the 32-bit layer (wine32:i386, qemu's binfmt entry)"; exit 1; }
        touch "$work/.velk-ready"
        mv "$work" "$VELK_WINE_TEMPLATE"
    ) 9>"$VELK_WINE_DIR/template.lock"
}

# A fresh copy per run keeps one run's registry and files out of the next.
velk_wine_prefix() {
    velk_wine_template || return 1
    WINEPREFIX="$(mktemp -d "$VELK_WINE_DIR/run.XXXXXX")" || return 1
    export WINEPREFIX
    # mktemp made the directory; copy the template's contents into it.
    cp -a "$VELK_WINE_TEMPLATE/." "$WINEPREFIX/" || return 1
    rm -f "$WINEPREFIX/.velk-ready"
    VELK_OWN_PREFIX="$WINEPREFIX"
    VELK_ACTIVE_PREFIX="$WINEPREFIX"
}

velk_wine_user_prefix() {
    velk_wine_template || return 1
    export WINEPREFIX="$VELK_WINE_DIR/user"
    if [ ! -d "$WINEPREFIX" ]; then
        cp -a "$VELK_WINE_TEMPLATE" "$WINEPREFIX.partial" || return 1
        rm -f "$WINEPREFIX.partial/.velk-ready"
        mv "$WINEPREFIX.partial" "$WINEPREFIX"
    fi
    VELK_ACTIVE_PREFIX="$WINEPREFIX"
}

# Waits until an X server started with -displayfd has written its display
# number to `file`, then exports DISPLAY; fails when the server ends first
# or is not ready within 10 s.
velk_display_from_fd() {  # file pid
    local i number
    for i in $(seq 100); do
        [ -s "$1" ] && break
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    number="$(tr -dc '0-9' <"$1")"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}

# Ends a process that this shell started, the hard way after 5 s.
velk_end_process() {  # pid
    kill "$1" 2>/dev/null
    local i
    for i in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

velk_xvfb_start() {
    local fdfile
    fdfile="$(mktemp)"
    # -displayfd picks a free display and writes its number once the server
    # accepts connections.
    Xvfb -displayfd 5 -screen 0 "${VELK_SCREEN:-1280x1024x24}" -nolisten tcp \
        5>"$fdfile" >/dev/null 2>&1 &
    VELK_XVFB_PID=$!
    velk_display_from_fd "$fdfile" "$VELK_XVFB_PID"
    local status=$?
    rm -f "$fdfile"
    [ $status -eq 0 ] || velk_log "Xvfb did not start"
    return $status
}

# A persistent server spares every program the server's start (about 1 s),
# and one first program brings up Wine's background services with no
# terminal or pipe of the caller's attached, which they would keep open.
velk_wineserver_start() {
    timeout 20 wineserver -p || return 1
    timeout 60 "$VELK_WINE64" 'C:\windows\system32\cmd.exe' /c exit </dev/null >/dev/null 2>&1
}

# Safe to call more than once and from a trap: every step checks what it has.
velk_wine_cleanup() {
    if [ -n "${VELK_ACTIVE_PREFIX:-}" ]; then
        # Ends every Windows process of the prefix, then the server itself.
        WINEPREFIX="$VELK_ACTIVE_PREFIX" timeout 20 wineserver -k >/dev/null 2>&1
        WINEPREFIX="$VELK_ACTIVE_PREFIX" timeout 20 wineserver -w >/dev/null 2>&1
        VELK_ACTIVE_PREFIX=
    fi
    if [ -n "${VELK_OWN_PREFIX:-}" ]; then
        if [ "${VELK_KEEP_PREFIX:-0}" = 1 ]; then
            velk_log "kept the Wine prefix $VELK_OWN_PREFIX"
        else
            rm -rf "$VELK_OWN_PREFIX"
        fi
        VELK_OWN_PREFIX=
    fi
    if [ -n "${VELK_XVFB_PID:-}" ]; then
        velk_end_process "$VELK_XVFB_PID"
        VELK_XVFB_PID=
    fi
}
