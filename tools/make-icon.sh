#!/bin/sh
# Makes resources/velk.ico, the program's icon: one 32 x 32 image in 16
# colours (4 bits per pixel) showing a small landscape in a wooden frame.
#
# The picture is hand-drawn pixel art, kept below as an XPM text image so that
# it can be edited in any text editor: one character a pixel, the palette
# above it. ImageMagick turns it into a PNG and icotool (icoutils) codes that
# as a 4-bit icon with its own 16-entry palette. The result is the same bytes
# on every run.
#
# Usage: tools/make-icon.sh [output file]   (default: resources/velk.ico)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources/velk.ico}

for tool in convert icotool; do
    command -v "$tool" >/dev/null || { echo "make-icon: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/velk.xpm" <<'XPM'
/* XPM */
static char *velk[] = {
"32 32 15 1",
"K c #000000",
"W c #b07430",
"B c #5a3414",
"G c #e8c050",
"S c #3c78c8",
"s c #8cc0f0",
"Y c #ffe060",
"O c #f09040",
"m c #ffffff",
"n c #a8a8b8",
"M c #6c6c7c",
"F c #2c5a2c",
"L c #4c9c3c",
"D c #1c3c7c",
"w c #5890d0",
"KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
"KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK",
"KWBBBBBBBBBBBBBBBBBBBBBBBBBBBBWK",
"KWBBBBBBBBBBBBBBBBBBBBBBBBBBBBWK",
"KWBBGGGGGGGGGGGGGGGGGGGGGGGGBBWK",
"KWBBGSSSSSSSSSSSSSSSSSSSSSSGBBWK",
"KWBBGSSSSSSSSSSSSSSSSSSSSSSGBBWK",
"KWBBGSSSSSSSSSSSSSSSYYSSSSSGBBWK",
"KWBBGSSSSSSSSSSSSSSYYYYSSSSGBBWK",
"KWBBGssssssmsssssssYYYYssssGBBWK",
"KWBBGsssssmmmsssssssYYsssssGBBWK",
"KWBBGssssnmmMMsssssssssssssGBBWK",
"KWBBGsssnnnMMMMsssssmssssssGBBWK",
"KWBBGssnnnnMMMMMsssmmmsssssGBBWK",
"KWBBGsnnnnnMMMMMMsnmmMMssssGBBWK",
"KWBBGnnnnnnMMMMMMMnnMMMMsssGBBWK",
"KWBBGnnnnnnMMMMMMMMnMMMMMssGBBWK",
"KWBBGFnnFnnFMMFMMFMMFMMFMMFGBBWK",
"KWBBGFLFLFLFLFLFLFLFLFLFLFLGBBWK",
"KWBBGLLLLLLLLLLLLLLLLLLLLLLGBBWK",
"KWBBGDDwwDDDDDDDDDDDYYDDDDDGBBWK",
"KWBBGDDDDDDDwwDDDDDDOODDwwDGBBWK",
"KWBBGDwwDDDDDDDDDwwDYYDDDDDGBBWK",
"KWBBGDDDDDwwDDDDDDDDOODDDDDGBBWK",
"KWBBGDDDDDDDDDDwwDDDYYDDwwDGBBWK",
"KWBBGDDwwDDDDDDDDDDDDDDDDDDGBBWK",
"KWBBGDDDDDDDDwwDDDDDDDwwDDDGBBWK",
"KWBBGGGGGGGGGGGGGGGGGGGGGGGGBBWK",
"KWBBBBBBBBBBBBBBBBBBBBBBBBBBBBWK",
"KWBBBBBBBBBBBBBBBBBBBBBBBBBBBBWK",
"KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK",
"KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK"
};
XPM

convert "$work/velk.xpm" PNG32:"$work/velk.png"
icotool --create --bit-depth=4 --output="$out" "$work/velk.png"
icotool --list "$out" >&2
