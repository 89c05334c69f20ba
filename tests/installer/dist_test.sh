#!/bin/bash
# Checks tools/dist.sh: the release folder holds both packages, both bare
# files, INSTALL.txt and sums that match; and the script removes nothing that
# it did not make. Needs both Windows presets built (the script's own builds
# are then quick).
#
#   tests/installer/dist_test.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$root/tools/dist.sh
work=$(mktemp -d /tmp/velk-dist-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$root/tests/installer/checks.sh"

refuses() { # FOLDER: dist.sh fails on it
    ! timeout 60 "$dist" "$1" >"$work/refused.log" 2>&1
}

# Folders that the script did not make: refused before any build, and left
# as they were.
mkdir -p "$work/desktop" && echo "keep me" >"$work/desktop/notes.txt"
check "refuses a folder with files it did not make" refuses "$work/desktop"
check "and leaves them" grep -qx "keep me" "$work/desktop/notes.txt"
echo "a file" >"$work/plain-file"
check "refuses a path that is a file" refuses "$work/plain-file"
check "and leaves it" grep -qx "a file" "$work/plain-file"

# A new folder: the release.
out=$work/release
if timeout 1200 "$dist" "$out" >"$work/dist.log" 2>&1; then
    check "makes a new folder" true
else
    tail -20 "$work/dist.log"
    check "makes a new folder" false
fi
# Each build names its Velk.scr and its package in release-files.
mapfile -t files64 <"$root/build/win64/release-files"
mapfile -t files32 <"$root/build/win32/release-files"
deb=$(basename "$(ls "$root"/build/linux/velk-xscreensaver_*_amd64.deb)")
expected=$(printf '%s\n' .velk-dist INSTALL.txt SHA256SUMS "$(basename "${files64[1]}")" \
    "$(basename "${files32[1]}")" x64/Velk.scr x86/Velk.scr "$deb" | LC_ALL=C sort)
check "holds both packages, both bare files, INSTALL.txt and SHA256SUMS" \
    test "$(cd "$out" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = "$expected"
check "SHA256SUMS lists the other six files, and they match" \
    sh -c "cd '$out' && test \$(wc -l <SHA256SUMS) -eq 6 && sha256sum --quiet -c SHA256SUMS"
same_files() { # BUILT_SCR BUILT_MSI ARCH
    cmp -s "$1" "$out/$3/Velk.scr" && cmp -s "$2" "$out/$(basename "$2")"
}
check "the 64-bit files are the build's" same_files "${files64[@]}" x64
check "the 32-bit files are the build's" same_files "${files32[@]}" x86

# Again into the same folder: its own files are made anew, a file that the
# user put there stays, and a name in the list that the script never makes
# is not removed.
echo "mine" >"$out/notes.txt"
echo "outside" >"$work/victim"
echo "../victim" >>"$out/.velk-dist"
rm "$out/INSTALL.txt"
if timeout 1200 "$dist" "$out" >"$work/dist.log" 2>&1; then
    check "runs again on the folder it made" true
else
    tail -20 "$work/dist.log"
    check "runs again on the folder it made" false
fi
check "makes its files anew" test -f "$out/INSTALL.txt"
check "keeps the user's file" grep -qx mine "$out/notes.txt"
check "removes nothing outside its own names" grep -qx outside "$work/victim"

checks_summary "release folder"
