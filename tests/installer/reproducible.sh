#!/bin/bash
# Builds Velk.scr and its package for both architectures a second time, from
# a copy of the source in another folder, and compares them with the builds
# of the test command (build/win64, build/win32):
# - Velk.scr must be byte-identical;
# - the packages must hold the same summary, tables and streams. Only their
#   creation and last-saved times may differ, which msitools stamps with the
#   current time; the differing bytes are counted and shown.
#
#   tests/installer/reproducible.sh
#
# Builds only the Velk and velk_msi targets (about two minutes).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/velk-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

result() {
    if [ "$1" = ok ]; then
        echo "[       OK ] $2"; passed=$((passed + 1))
    else
        echo "[  FAILED  ] $2"; failed=$((failed + 1))
    fi
}

# What a package holds, as files in a folder: the summary less its two
# times, every table (binary columns go into a folder of the table's name)
# and every stream but the summary's own, which holds the times.
dump_package() { # MSI FOLDER
    local msi=$1 table stream
    mkdir -p "$2" && (
        cd "$2" || exit 1
        msiinfo suminfo "$msi" | grep -Ev '^(Created|Last saved):' >suminfo
        for table in $(msiinfo tables "$msi"); do
            msiinfo export "$msi" "$table" >"$table.idt" || exit 1
        done
        # Properties 12 and 13 of the summary are the two times.
        grep -Ev $'^1[23]\t' _SummaryInformation.idt >summary.idt && rm _SummaryInformation.idt
        for stream in $(msiinfo streams "$msi"); do
            [ "$stream" = SummaryInformation ] ||
                msiinfo extract "$msi" "$stream" >"stream.$stream" || exit 1
        done
    )
}

# The copy: the files that git knows or would add, in a folder of another
# name and depth, without the history; the package's file time is that of
# the same commit, as in the first build.
source_copy=$work/another/place/velk
mkdir -p "$source_copy"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$source_copy" ||
    { echo "could not copy the source"; exit 1; }
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct) || exit 1
export SOURCE_DATE_EPOCH

for preset in win64 win32; do
    first=$root/build/$preset
    second=$work/build-$preset
    if [ ! -f "$first/release-files" ]; then
        result failed "$preset: no first build in $first (build the preset first)"
        continue
    fi
    echo "building $preset again in $second"
    if ! (cd "$source_copy" && timeout 600 cmake --preset "$preset" -B "$second" >"$work/$preset.log" 2>&1 &&
          timeout 900 cmake --build "$second" -j2 --target Velk velk_msi >>"$work/$preset.log" 2>&1); then
        tail -20 "$work/$preset.log"
        result failed "$preset: the second build"
        continue
    fi
    # Each build names its Velk.scr and its package in release-files.
    mapfile -t files_a <"$first/release-files"
    mapfile -t files_b <"$second/release-files"

    a=$(sha256sum <"${files_a[0]}" | cut -d' ' -f1)
    b=$(sha256sum <"${files_b[0]}" | cut -d' ' -f1)
    if [ "$a" = "$b" ]; then
        result ok "$preset: Velk.scr identical, sha256 $a"
    else
        result failed "$preset: Velk.scr differs: $a, $b ($(cmp -l "${files_a[0]}" "${files_b[0]}" | wc -l) bytes)"
    fi

    msi_a=${files_a[1]} msi_b=${files_b[1]}
    if dump_package "$msi_a" "$work/$preset-first" && dump_package "$msi_b" "$work/$preset-second" &&
       diff -r "$work/$preset-first" "$work/$preset-second" >"$work/package.diff"; then
        result ok "$preset: package holds the same summary, tables and streams"
    else
        head -20 "$work/package.diff"
        result failed "$preset: package contents differ"
    fi
    echo "    package bytes that differ: $(cmp -l "$msi_a" "$msi_b" | wc -l) of $(stat -c %s "$msi_a")"
    msiinfo suminfo "$msi_a" | grep -E '^(Created|Last saved):' | sed 's/^/    first:  /'
    msiinfo suminfo "$msi_b" | grep -E '^(Created|Last saved):' | sed 's/^/    second: /'
done

echo "$passed reproducibility checks passed, $failed failed"
[ "$failed" -eq 0 ]
