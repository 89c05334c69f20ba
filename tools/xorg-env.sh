# Shell functions for an X server with several monitors: Xorg on the dummy
# driver, whose outputs DUMMY0..DUMMY15 each become a monitor for Wine once
# xrandr gives them a mode and a place. Source it from bash after
# wine-env.sh; it defines functions and variables, nothing runs.
#
#   velk_xorg_start          start a private Xorg; sets DISPLAY, VELK_XORG_PID
#   velk_xorg_layout NAME    lay the monitors out as one of the named layouts
#   velk_xorg_stop           end that Xorg and remove its files
#
# Change the layout only while no Wine program runs: a change of the
# virtual screen under an open Wine window can crash the wine server.

VELK_XORG_DIR="${VELK_XORG_DIR:-$VELK_ROOT/build/xorg}"

# The layouts, as xrandr arguments for the outputs after the first: the
# first output is always the primary monitor.
#   a  one 1280x1024 monitor
#   b  1920x1080, a 1280x1024 to its right and a 1024x768 below it
#   c  3840x2160 with a 1920x1080 to its right
#   d  1920x1080 with a 1280x1024 to its left and a 1024x768 above it
velk_xorg_layout_args() {
    case "$1" in
    a) echo "--output DUMMY0 --mode 1280x1024 --pos 0x0 --primary" ;;
    b) echo "--output DUMMY0 --mode 1920x1080 --pos 0x0 --primary" \
            "--output DUMMY1 --mode 1280x1024 --pos 1920x0" \
            "--output DUMMY2 --mode 1024x768 --pos 0x1080" ;;
    c) echo "--output DUMMY0 --mode 3840x2160 --pos 0x0 --primary" \
            "--output DUMMY1 --mode 1920x1080 --pos 3840x0" ;;
    d) echo "--output DUMMY0 --mode 1920x1080 --pos 1280x768 --primary" \
            "--output DUMMY1 --mode 1280x1024 --pos 0x768" \
            "--output DUMMY2 --mode 1024x768 --pos 1280x0" ;;
    *) return 1 ;;
    esac
}

velk_xorg_write_config() {
    cat >"$1" <<'CONF'
Section "ServerFlags"
  Option "DontVTSwitch" "true"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummydev"
  Driver "dummy"
  # KiB; the whole virtual screen at 4 bytes a pixel must fit.
  VideoRam 256000
  # The default drops the larger modes.
  DacSpeed 1000
EndSection
Section "Monitor"
  Identifier "dummymon"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Option "ReducedBlanking"
  Modeline "1920x1080" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
  Modeline "3840x2160" 533.25 3840 3888 3920 4000 2160 2163 2168 2222 +hsync -vsync
  Modeline "1280x1024" 109.00 1280 1368 1496 1712 1024 1027 1034 1063 -hsync +vsync
  Modeline "1024x768"   63.50 1024 1072 1176 1328  768  771  775  798 -hsync +vsync
EndSection
Section "Screen"
  Identifier "dummyscreen"
  Device "dummydev"
  Monitor "dummymon"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "1920x1080" "3840x2160" "1024x768"
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen "dummyscreen"
EndSection
CONF
}

velk_xorg_start() {
    mkdir -p "$VELK_XORG_DIR" || return 1
    VELK_XORG_RUN="$(mktemp -d "$VELK_XORG_DIR/run.XXXXXX")" || return 1
    mkdir "$VELK_XORG_RUN/conf.d"
    velk_xorg_write_config "$VELK_XORG_RUN/xorg.conf"
    local fdfile="$VELK_XORG_RUN/display"
    # -displayfd picks a free display and writes its number once the server
    # accepts connections.
    Xorg -displayfd 5 -noreset -nolisten tcp -config "$VELK_XORG_RUN/xorg.conf" \
        -configdir "$VELK_XORG_RUN/conf.d" -logfile "$VELK_XORG_RUN/Xorg.log" \
        5>"$fdfile" </dev/null >/dev/null 2>&1 &
    VELK_XORG_PID=$!
    velk_display_from_fd "$fdfile" "$VELK_XORG_PID" ||
        { velk_log "Xorg did not start; its log: $VELK_XORG_RUN/Xorg.log"; return 1; }
}

velk_xorg_layout() {
    local args output
    args="$(velk_xorg_layout_args "$1")" || { velk_log "no monitor layout '$1'"; return 1; }
    # A disconnected output lists no modes until it is given one; outputs
    # the layout does not name are switched off.
    for output in DUMMY1 DUMMY2 DUMMY3; do
        case "$args" in
        *"$output "*) xrandr --addmode "$output" "$(echo "$args" |
                          sed -n "s/.*--output $output --mode \([^ ]*\).*/\1/p")" 2>/dev/null ;;
        *) args="$args --output $output --off" ;;
        esac
    done
    # shellcheck disable=SC2086
    timeout 20 xrandr $args || { velk_log "xrandr could not set layout '$1'"; return 1; }
    # A full query makes the server probe its outputs once more; until then
    # the state that Wine reads (without a probe) may still list the added
    # outputs as off, and Wine sees only the primary monitor.
    timeout 20 xrandr >/dev/null
}

velk_xorg_stop() {
    if [ -n "${VELK_XORG_PID:-}" ]; then
        velk_end_process "$VELK_XORG_PID"
        VELK_XORG_PID=
    fi
    if [ -n "${VELK_XORG_RUN:-}" ]; then
        [ "${VELK_KEEP_PREFIX:-0}" = 1 ] || rm -rf "$VELK_XORG_RUN"
        VELK_XORG_RUN=
    fi
}
