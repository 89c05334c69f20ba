#!/bin/bash
# Builds both Windows targets and their installer packages, and puts what a
# user downloads in one folder:
#   Velk-<version>-x64.msi   installer package, 64-bit Windows
#   Velk-<version>-x86.msi   installer package, 32-bit Windows
#   x64/Velk.scr             the bare saver, 64-bit Windows
#   x86/Velk.scr             the bare saver, 32-bit Windows
#   velk-xscreensaver_<version>_amd64.deb
#                            the Linux program, an XScreenSaver module
#   policy/velk.admx         the administrative templates for Group Policy
#   policy/en-US/velk.adml   (and Intune), with their English texts
#   INSTALL.txt              how to install, uninstall, where settings live
#   SHA256SUMS               the files' SHA-256 sums
#
# Usage: tools/dist.sh [folder]   (default: dist/ at the top of the tree)
#
# Signing (Authenticode, SHA-256, with osslsigncode) when the environment
# names a certificate and its key; without them the files are unsigned:
#   VELK_SIGN_CERT       PEM certificate, followed by its chain
#   VELK_SIGN_KEY        PEM private key, not encrypted
#   VELK_SIGN_TIMESTAMP  an RFC 3161 timestamp server's URL (optional)
# Both Velk.scr files are signed, each package is made again around its
# signed Velk.scr and then signed itself. Signing happens in a scratch
# folder: only the signed files reach the release folder.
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
own_name='^(Velk-[0-9.]+-x(64|86)\.msi|x(64|86)/Velk\.scr|velk-xscreensaver_[0-9.]+_amd64\.deb|policy/velk\.admx|policy/en-US/velk\.adml|INSTALL\.txt|SHA256SUMS)$'

die() { echo "dist.sh: $*" >&2; exit 1; }

sign=
if [ -n "${VELK_SIGN_CERT:-}" ] || [ -n "${VELK_SIGN_KEY:-}" ]; then
    [ -n "${VELK_SIGN_CERT:-}" ] && [ -n "${VELK_SIGN_KEY:-}" ] ||
        die "signing needs both VELK_SIGN_CERT and VELK_SIGN_KEY"
    [ -f "$VELK_SIGN_CERT" ] && [ -r "$VELK_SIGN_CERT" ] || die "VELK_SIGN_CERT: cannot read $VELK_SIGN_CERT"
    [ -f "$VELK_SIGN_KEY" ] && [ -r "$VELK_SIGN_KEY" ] || die "VELK_SIGN_KEY: cannot read $VELK_SIGN_KEY"
    command -v osslsigncode >/dev/null || die "osslsigncode is missing (tools/setup.sh installs it)"
    sign=yes
fi

if [ -e "$out" ] || [ -L "$out" ]; then
    [ -d "$out" ] && [ ! -L "$out" ] || die "$out exists and is not a folder"
    if [ ! -f "$out/$list" ] && [ -n "$(ls -A "$out")" ]; then
        die "$out holds files that this script did not make; give a new or empty folder"
    fi
fi

# Signs IN into OUT; the URL and description are what Windows shows of the
# signer.
sign_file() { # IN OUT
    local timestamp=()
    [ -z "${VELK_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$VELK_SIGN_TIMESTAMP")
    timeout 300 osslsigncode sign -certs "$VELK_SIGN_CERT" -key "$VELK_SIGN_KEY" -h sha256 \
        -n "$product_name" -i "$website" "${timestamp[@]}" -in "$1" -out "$2" </dev/null >/dev/null ||
        die "osslsigncode could not sign $1"
}

cd "$top"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
declare -A scr msi
for preset in win64 win32; do
    case $preset in win64) arch=x64 ;; win32) arch=x86 ;; esac
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target Velk velk_msi
    # The build names what it made for release: Velk.scr, the package, the
    # script that makes the package around another Velk.scr, and the
    # product's name and website for the signature.
    mapfile -t release <"build/$preset/release-files"
    scr[$arch]=${release[0]} msi[$arch]=${release[1]}
    product_name=${release[3]} website=${release[4]}
    if [ -n "$sign" ]; then
        mkdir -p "$scratch/$arch"
        sign_file "${scr[$arch]}" "$scratch/$arch/Velk.scr"
        unsigned_msi=$scratch/$arch/unsigned.msi
        cmake -D "SAVER=$scratch/$arch/Velk.scr" -D "OUTPUT=$unsigned_msi" \
            -D "WORK_DIR=$scratch/$arch/work" -P "${release[2]}" >/dev/null ||
            die "could not make the $arch package around the signed Velk.scr"
        mkdir -p "$scratch/$arch/signed"
        sign_file "$unsigned_msi" "$scratch/$arch/signed/$(basename "${msi[$arch]}")"
        scr[$arch]=$scratch/$arch/Velk.scr msi[$arch]=$scratch/$arch/signed/$(basename "${msi[$arch]}")
    fi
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
    rmdir "$out/x64" "$out/x86" "$out/policy/en-US" "$out/policy" 2>/dev/null || true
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
mkdir -p "$out/policy/en-US"
cp installer/policy/velk.admx "$out/policy/velk.admx"
cp installer/policy/en-US/velk.adml "$out/policy/en-US/velk.adml"
made+=(policy/velk.admx policy/en-US/velk.adml)
cp docs/INSTALL.txt "$out/INSTALL.txt"
made+=(INSTALL.txt)
(cd "$out" && sha256sum -- "${made[@]}" >SHA256SUMS)
made+=(SHA256SUMS)
printf '%s\n' "${made[@]}" >"$out/$list"

echo "$out:"
(cd "$out" && ls -l -- "${made[@]}")
if [ -n "$sign" ]; then
    echo "signed with $VELK_SIGN_CERT${VELK_SIGN_TIMESTAMP:+, timestamped by $VELK_SIGN_TIMESTAMP}"
else
    echo "not signed: set VELK_SIGN_CERT and VELK_SIGN_KEY to sign Velk.scr and the packages"
fi
