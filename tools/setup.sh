#!/bin/bash
# Makes a Debian 12 machine ready to build and test: installs the packages
# that are missing (as root, or through sudo) and creates the Wine prefix
# template once. Safe to run again: with everything in place it changes
# nothing and needs no network.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

packages=(
    cmake make g++ libgtest-dev googletest            # native build and tests
    clang libclang-rt-14-dev                           # fuzzing (libFuzzer)
    g++-mingw-w64-x86-64 g++-mingw-w64-i686            # the two Windows targets
    wine wine64                                        # running Windows programs
    xvfb xauth xdotool x11-utils imagemagick           # a screen, input, screenshots
    libjpeg-turbo-progs icoutils                       # pictures and the icon
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        velk_log "missing packages, and no root rights to install them: ${missing[*]}"
        exit 1
    fi
    velk_log "installing: ${missing[*]}"
    timeout 900 "${as_root[@]}" apt-get update -q
    timeout 1800 "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q "${missing[@]}"
fi

velk_wine_template
