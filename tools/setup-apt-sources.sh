#!/bin/bash
# Adds what the package set-up needs beyond a plain Debian 12: the i386
# architecture (Wine's 32-bit loader) and bookworm-backports (a qemu that
# starts Wine's 32-bit loader in a second instead of fifty). Changes nothing
# when both are there. Run as root, or give the command to become it:
#
#   tools/setup-apt-sources.sh [sudo]
set -euo pipefail
as_root=("$@")

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
fi

sources=/etc/apt/sources.list.d/bookworm-backports.sources
if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The same mirror as the machine's main Debian archive.
    mirror=$(grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -n1 | awk '{print $2}')
    if [ -z "$mirror" ]; then
        mirror=$(grep -hs '^deb .* bookworm main' /etc/apt/sources.list | head -n1 | awk '{print $2}')
    fi
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    printf '%s\n' 'Types: deb' "URIs: $mirror" 'Suites: bookworm-backports' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${as_root[@]}" tee "$sources" >/dev/null
fi
