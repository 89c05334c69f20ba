#!/bin/bash
# Counts what one steady tick of velk costs in user space: instructions and
# heap calls, from callgrind, which counts the same whatever the machine's
# load. velk runs with the benchmark's options in the root window of the
# current display; counting starts once every photograph has been made and
# lasts SECONDS (default 20); the figures are divided by the slideshow's
# ticks in that span (the logo's timer ticks among them, as in a real run).
#
#   tools/with-x.sh bench/linux/tick_profile.sh build/linux/platform/x11/velk [SECONDS]
set -u
velk="${1:?usage: $0 path/to/velk [SECONDS]}"
seconds="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
[ -n "${VELK_KEEP_PROFILE:-}" ] || trap 'rm -rf "$work"' EXIT

root="$(xwininfo -root | awk '/Window id:/ {print $4}')"
valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$velk" --window-id "$root" --background '#204060' --duration 1 --same-order \
    >/dev/null 2>"$work/valgrind.log" &
pid=$!
# Nine ticks make the nine photographs; under callgrind the start-up and the
# decoding take a few seconds more.
sleep 20
callgrind_control -z "$pid" >/dev/null 2>&1
sleep "$seconds"
callgrind_control -d "$pid" >/dev/null 2>&1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
dump="$work/out.1"
[ -s "$dump" ] || dump=
[ -n "$dump" ] || { echo "no callgrind dump; valgrind said:" >&2; cat "$work/valgrind.log" >&2; exit 1; }
python3 "$here/tick_profile.py" "$dump"
