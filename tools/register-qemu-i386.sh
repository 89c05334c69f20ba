#!/bin/bash
# Hands 32-bit x86 Linux programs to qemu's user-mode emulator through
# binfmt_misc: these machines cannot run 32-bit code natively, and Wine's
# 32-bit loader is such a program. The registration is machine-wide and
# lasts until the machine restarts; this makes it once and then changes
# nothing. Needs root, except for the look alone:
#
#   tools/register-qemu-i386.sh [--check]    --check: exit 0 if registered
set -euo pipefail
qemu=/usr/bin/qemu-i386
binfmt=/proc/sys/fs/binfmt_misc
entry="$binfmt/qemu-i386"
registered() {
    [ -e "$entry" ] && grep -qx "interpreter $qemu" "$entry" &&
        grep -q '^flags: .*F' "$entry" && grep -qx enabled "$entry"
}
if [ "${1:-}" = --check ]; then registered; exit; fi
# An entry made by someone else for another interpreter is replaced; ours,
# with the F flag (interpreter opened at registration), stays.
registered && exit 0
[ -x "$qemu" ] || { echo "$0: $qemu is not installed" >&2; exit 1; }
mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt"
[ -e "$entry" ] && echo -1 >"$entry"
magic='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt/register"
