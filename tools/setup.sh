#!/bin/bash
# Makes a Debian 12 machine ready to build and test: installs the packages
# that are missing (as root, or through sudo) and creates the Wine prefix
# template once. Safe to run again: with everything in place it changes
# nothing and needs no network.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"

packages=(
    cmake make g++ libgtest-dev googletest            # native build and tests
    clang libclang-rt-14-dev                           # fuzzing (libFuzzer)
    g++-mingw-w64-x86-64 g++-mingw-w64-i686            # the two Windows targets
    wine wine64                                        # running Windows programs
    xvfb xauth xdotool x11-utils imagemagick           # a screen, input, screenshots
    libjpeg-turbo-progs icoutils                       # pictures and the icon
    libx11-dev libxext-dev libxinerama-dev             # the Linux program: Xlib, shared-
    libjpeg62-turbo-dev                                # memory images, monitors, JPEG
    dpkg-dev fakeroot lintian libxml2-utils            # its package and its checks
    libxtst-dev libxfixes-dev                          # its X tests: input, the pointer,
    libstb-dev                                         # a JPEG decoder not the program's
    python3                                            # the reader of the policy templates
)
# Installed without their recommendations, which would add hundreds of
# megabytes (32-bit multimedia libraries, X input drivers) used by nothing.
lean_packages=(
    wine32:i386                                        # the 32-bit Wine loader
    xserver-xorg-core xserver-xorg-video-dummy         # a screen with several monitors
    x11-xserver-utils                                  # xrandr lays those monitors out
    wixl msitools faketime                             # the Windows Installer packages,
                                                       # made at a stopped clock
    openssl                                            # a throw-away test CA
    xscreensaver xscreensaver-data-extra               # the daemon the Linux program runs
                                                       # under, and its XML format's README
    libwayland-dev libwayland-bin wayland-protocols    # Wayland clients: the library, the
                                                       # code generator, the protocol files
    libxkbcommon-dev                                   # key symbols from a Wayland keymap
    sway grim wtype swayidle                           # a headless compositor with the layer
                                                       # shell, its screenshots, keys, idleness
    weston wayland-utils                               # a compositor without the layer shell
)
# The 32-bit Wine loader cannot run natively here; qemu's user-mode emulator
# runs it. Debian 12's own qemu takes about 50 s per process start (it
# ignores MAP_FIXED_NOREPLACE), the one in bookworm-backports a second.
# The release is signed and checked with the osslsigncode that the signing
# was tested with, the one in bookworm-backports.
backports_packages=(qemu-user osslsigncode)

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
missing=()
for package in "${packages[@]}"; do
    is_installed "$package" || missing+=("$package")
done
missing_lean=()
for package in "${lean_packages[@]}"; do
    is_installed "$package" || missing_lean+=("$package")
done
missing_backports=()
for package in "${backports_packages[@]}"; do
    is_installed "$package" || missing_backports+=("$package")
done

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    as_root=(false)
fi

all_missing=("${missing[@]}" "${missing_lean[@]}" "${missing_backports[@]}")
if [ ${#all_missing[@]} -gt 0 ]; then
    if [ "${as_root[*]}" = false ]; then
        velk_log "missing packages, and no root rights to install them: ${all_missing[*]}"
        exit 1
    fi
    velk_log "installing: ${all_missing[*]}"
    "$here/setup-apt-sources.sh" "${as_root[@]}" || exit 1
    timeout 900 "${as_root[@]}" apt-get update -q
    install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q)
    if [ ${#missing[@]} -gt 0 ]; then
        timeout 1800 "${install[@]}" "${missing[@]}" || exit 1
    fi
    if [ ${#missing_lean[@]} -gt 0 ]; then
        timeout 1800 "${install[@]}" --no-install-recommends "${missing_lean[@]}" || exit 1
    fi
    if [ ${#missing_backports[@]} -gt 0 ]; then
        timeout 900 "${install[@]}" --no-install-recommends -t bookworm-backports \
            "${missing_backports[@]}" || exit 1
    fi
fi

# The binfmt registration hands 32-bit Linux programs (Wine's 32-bit loader)
# to qemu; it lasts until the machine restarts, so it is checked every time.
"$here/register-qemu-i386.sh" --check || "${as_root[@]}" "$here/register-qemu-i386.sh" || exit 1

velk_wine_template
