#!/bin/bash
# Builds both Windows targets and puts the two Velk.scr files, with a short
# install note, in one folder:
#   dist/x64/Velk.scr   64-bit Windows
#   dist/x86/Velk.scr   32-bit Windows
#   dist/INSTALL.txt
# Usage: tools/dist.sh [folder]   (default: dist/ at the top of the tree)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/dist}
cd "$top"

for preset in win64 win32; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target Velk
done

rm -rf "$out"
mkdir -p "$out/x64" "$out/x86"
cp build/win64/platform/win32/Velk.scr "$out/x64/Velk.scr"
cp build/win32/platform/win32/Velk.scr "$out/x86/Velk.scr"
cp docs/INSTALL.txt "$out/INSTALL.txt"
echo "$out:"
ls -l "$out" "$out/x64" "$out/x86"
