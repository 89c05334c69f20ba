#!/bin/bash
# Adds what the package set-up needs beyond a plain Debian 12: the i386
# architecture (Wine's 32-bit loader) and bookworm-backports (a qemu that
# starts Wine's 32-bit loader in a second instead of fifty), from the same
# mirror as the machine's own Debian archive. Changes nothing when both are
# there. Run as root, or give the command to become it:
#
#   tools/setup-apt-sources.sh [sudo]
#
# VELK_APT_DIR (default /etc/apt) is where apt's sources are read and the
# new one is written; another folder serves to try the script on samples.
set -euo pipefail
as_root=("$@")
apt_dir=${VELK_APT_DIR:-/etc/apt}
suite=bookworm

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
fi

# The first URI of the first enabled deb822 stanza (*.sources) for $suite.
deb822_mirror() {
    awk -v suite="$suite" '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = ""; uris = ""; suites = ""; enabled = "yes"
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^[ \t]*#/ || $i !~ /:/) continue
                key = tolower($i); sub(/:.*/, "", key)
                value = $i; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "enabled") enabled = tolower(value)
            }
            if (enabled != "no" && (" " types " ") ~ / deb / &&
                (" " suites " ") ~ (" " suite " ") && split(uris, uri, /[ \t]+/) > 0) {
                print uri[1]; exit
            }
        }' "$@"
}

# The URI of the first one-line "deb [options] URI $suite ..." entry.
one_line_mirror() {
    awk -v suite="$suite" '
        $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            if ($(i + 1) == suite) { print $i; exit }
        }' "$@"
}

find_mirror() {
    local sources=() lists=() file mirror
    for file in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] && sources+=("$file")
    done
    [ -f "$apt_dir/sources.list" ] && lists+=("$apt_dir/sources.list")
    for file in "$apt_dir"/sources.list.d/*.list; do
        [ -f "$file" ] && lists+=("$file")
    done
    mirror=
    [ ${#sources[@]} -eq 0 ] || mirror=$(deb822_mirror "${sources[@]}")
    [ -n "$mirror" ] || [ ${#lists[@]} -eq 0 ] || mirror=$(one_line_mirror "${lists[@]}")
    printf '%s' "$mirror"
}

backports=$apt_dir/sources.list.d/bookworm-backports.sources
if ! grep -rqs "$suite-backports" "$apt_dir/sources.list" "$apt_dir/sources.list.d/"; then
    mirror=$(find_mirror)
    if [ -z "$mirror" ]; then
        echo "setup-apt-sources.sh: no Debian $suite archive in the apt sources of $apt_dir, so no mirror for $suite-backports; add the archive to apt's sources first" >&2
        exit 1
    fi
    printf '%s\n' 'Types: deb' "URIs: $mirror" "Suites: $suite-backports" \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${as_root[@]}" tee "$backports" >/dev/null
fi
