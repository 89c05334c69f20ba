#!/bin/bash
# Builds Velk.scr and its package for both architectures a second time, from
# a copy of the source in another folder, and compares them with the builds
# of the test command (build/win64, build/win32).
# Velk.scr and the packages must be byte-identical. Where a package differs,
# what differs in its summary, tables and streams is shown.
#
#   tests/installer/reproducible.sh
#
# Builds only the Velk and velk_msi targets (about two minutes).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/velk-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$root/tests/installer/checks.sh"
source "$root/tests/installer/package_dump.sh"

# The copy: the files that git knows or would add, in a folder of another
# name and depth, without the history.
source_copy=$work/another/place/velk
mkdir -p "$source_copy"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$source_copy" ||
    { echo "could not copy the source"; exit 1; }

for preset in win64 win32; do
    first=$root/build/$preset
    second=$work/build-$preset
    if [ ! -f "$first/release-files" ]; then
        record failed "$preset: no first build in $first (build the preset first)"
        continue
    fi
    # The packaged files' time that the first build used (its last commit's).
    SOURCE_DATE_EPOCH=$(cat "$first/installer/source-date-epoch") ||
        { record failed "$preset: the first build has no installer/source-date-epoch"; continue; }
    export SOURCE_DATE_EPOCH
    echo "building $preset again in $second"
    if ! (cd "$source_copy" && timeout 600 cmake --preset "$preset" -B "$second" >"$work/$preset.log" 2>&1 &&
          timeout 900 cmake --build "$second" -j2 --target Velk velk_msi >>"$work/$preset.log" 2>&1); then
        tail -20 "$work/$preset.log"
        record failed "$preset: the second build"
        continue
    fi
    # Each build names its Velk.scr and its package first in release-files.
    mapfile -t files_a <"$first/release-files"
    mapfile -t files_b <"$second/release-files"

    for i in 0 1; do
        a=$(sha256sum <"${files_a[$i]}" | cut -d' ' -f1)
        b=$(sha256sum <"${files_b[$i]}" | cut -d' ' -f1)
        name="$preset: $(basename "${files_a[$i]}")"
        if [ "$a" = "$b" ]; then
            record ok "$name identical, sha256 $a"
            continue
        fi
        record failed "$name differs in $(cmp -l "${files_a[$i]}" "${files_b[$i]}" | wc -l) bytes"
        if [ "$i" = 1 ] && dump_package "${files_a[1]}" "$work/$preset-first" &&
           dump_package "${files_b[1]}" "$work/$preset-second"; then
            diff -r "$work/$preset-first" "$work/$preset-second" | head -20
        fi
    done
done

checks_summary reproducibility
