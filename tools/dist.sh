#!/bin/bash
# Builds both Windows targets and their installer packages, and puts what a
# user downloads in one folder:
#   Velk-<version>-x64.msi   installer package, 64-bit Windows
#   Velk-<version>-x86.msi   installer package, 32-bit Windows
#   x64/Velk.scr             the bare saver, 64-bit Windows
#   x86/Velk.scr             the bare saver, 32-bit Windows
#   velk-xscreensaver_<version>_amd64.deb
#                            the Linux program, an XScreenSaver module
#   INSTALL.txt              how to install, uninstall, where settings live
#   SHA256SUMS               the files' SHA-256 sums
#
# Usage: tools/dist.sh [folder]   (default: dist/ at the top of the tree)
#
# The folder must be new, empty, or one that this script made before: it
# keeps the list of the files it made in .velk-dist there and, on the next
# run, removes only those. Anything else in the folder stays, and a folder
# with other files but no such list is refused before anything is built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m -- "${1:-$top/dist}")
list=.velk-dist
# The only names that a list may make this script remove.
own_name='^(Velk-[0-9.]+-x(64|86)\.msi|x(64|86)/Velk\.scr|velk-xscreensaver_[0-9.]+_amd64\.deb|INSTALL\.txt|SHA256SUMS)$'

die() { echo "dist.sh: $*" >&2; exit 1; }

if [ -e "$out" ] || [ -L "$out" ]; then
    [ -d "$out" ] && [ ! -L "$out" ] || die "$out exists and is not a folder"
    if [ ! -f "$out/$list" ] && [ -n "$(ls -A "$out")" ]; then
        die "$out holds files that this script did not make; give a new or empty folder"
    fi
fi

cd "$top"
declare -A scr msi
for preset in win64 win32; do
    case $preset in win64) arch=x64 ;; win32) arch=x86 ;; esac
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target Velk velk_msi
    # The build names what it made for release: Velk.scr, then the package.
    mapfile -t release <"build/$preset/release-files"
    scr[$arch]=${release[0]} msi[$arch]=${release[1]}
done

# The Linux package, made by the linux preset's build.
cmake --preset linux >/dev/null
cmake --build --preset linux --target velk_deb
deb=$(ls build/linux/velk-xscreensaver_*_amd64.deb)

mkdir -p "$out"
if [ -f "$out/$list" ]; then
    while read -r name; do
        if [[ $name =~ $own_name ]]; then
            rm -f -- "$out/$name"
        elif [ -n "$name" ]; then
            echo "dist.sh: leaving $name, not a name this script makes" >&2
        fi
    done <"$out/$list"
    rmdir "$out/x64" "$out/x86" 2>/dev/null || true
fi

made=()
for arch in x64 x86; do
    mkdir -p "$out/$arch"
    cp "${scr[$arch]}" "$out/$arch/Velk.scr"
    cp "${msi[$arch]}" "$out/"
    made+=("$arch/Velk.scr" "$(basename "${msi[$arch]}")")
done
cp "$deb" "$out/"
made+=("$(basename "$deb")")
cp docs/INSTALL.txt "$out/INSTALL.txt"
made+=(INSTALL.txt)
(cd "$out" && sha256sum -- "${made[@]}" >SHA256SUMS)
made+=(SHA256SUMS)
printf '%s\n' "${made[@]}" >"$out/$list"

echo "$out:"
(cd "$out" && ls -l -- "${made[@]}")
