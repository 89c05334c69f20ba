#!/bin/sh
# Checks a built Velk.scr from Linux, the way Windows will see the file:
# machine type, GUI subsystem, imports limited to Windows' own DLLs, the icon,
# every field of the version record, string 1, the manifest and the ten
# built-in pictures.
#
# Usage: check_executable.sh EXE MACHINE OBJDUMP PICTURES_DIR VERSION
#   MACHINE       x86-64 or i386
#   OBJDUMP       binutils objdump that reads PE files (the MinGW one)
#   PICTURES_DIR  the folder of the committed JPEG files
#   VERSION       the project's version, four numbers such as 1.0.0.21
# Needs wrestool and icotool (icoutils), od and awk. Prints one line per
# check and a summary; exits non-zero if any check fails.
set -u

if [ $# -ne 5 ]; then
    echo "usage: $0 EXE MACHINE OBJDUMP PICTURES_DIR VERSION" >&2
    exit 2
fi
exe=$1 machine=$2 objdump=$3 pictures=$4 version=$5
if ! printf '%s\n' "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$'; then
    echo "check_executable: VERSION must be four numbers, not $version" >&2
    exit 2
fi
# The version record holds the four numbers, and as text major.minor.revision
# with two and four digits (1.0.0.21 reads 1.00.0021).
version_numbers=$(printf '%s' "$version" | tr . ,)
version_text=$(printf '%s' "$version" | awk -F. '{ printf "%d.%02d.%04d", $1, $2, $4 }')

for tool in "$objdump" wrestool icotool od awk; do
    command -v "$tool" >/dev/null || { echo "check_executable: $tool is missing" >&2; exit 2; }
done
[ -f "$exe" ] || { echo "check_executable: $exe does not exist" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------
# Reporting. Each check is a function that prints what is wrong and returns
# non-zero; run_check frames it in GoogleTest's style.
passed=0 failed=0 failed_names=""
run_check() {
    echo "[ RUN      ] $1"
    if "$@" >"$work/messages" 2>&1; then
        sed 's/^/    /' "$work/messages"
        echo "[       OK ] $1"
        passed=$((passed + 1))
    else
        sed 's/^/    /' "$work/messages"
        echo "[  FAILED  ] $1"
        failed=$((failed + 1))
        failed_names="$failed_names $1"
    fi
}

# expect FILE KEY VALUE: FILE holds KEY=VALUE lines; KEY must occur exactly
# once, with exactly VALUE.
expect() {
    found=$(grep -c -F -x -e "$2=$3" "$1")
    total=$(grep -c -e "^$2=" "$1")
    if [ "$found" -eq 1 ] && [ "$total" -eq 1 ]; then return 0; fi
    echo "expected $2=$3, found: $(grep -e "^$2=" "$1" | tr '\n' ' ')"
    return 1
}

# raw_resource TYPE [NAME]: the bytes of resources of TYPE (and NAME) into a
# file named after them; fails unless exactly one such resource exists.
raw_resource() {
    out="$work/res-$1-${2:-any}"
    if [ $# -eq 2 ]; then set -- -t "$1" -n "$2"; else set -- -t "$1"; fi
    count=$(wrestool -l "$@" "$exe" 2>/dev/null | wc -l)
    if [ "$count" -ne 1 ]; then
        echo "expected one resource for wrestool $*, found $count"
        return 1
    fi
    wrestool -x --raw "$@" "$exe" >"$out"
}

# Decoders for the binary resources. They read the file as decimal bytes and
# print KEY=VALUE lines; text is printed as ASCII, anything else as \uXXXX.
decoder_common='
{ for (i = 1; i <= NF; i++) b[n++] = $i + 0 }
function u16(o) { return b[o] + 256 * b[o + 1] }
function u32(o) { return u16(o) + 65536 * u16(o + 2) }
function wchar(c) { return c >= 32 && c < 127 ? sprintf("%c", c) : sprintf("\\u%04x", c) }
function align4(o) { return o + (4 - o % 4) % 4 }
# wstr(o): a zero-terminated UTF-16 string; wend is set to the offset after it.
function wstr(o,   s) { s = ""; while (o + 1 < n && u16(o) != 0) { s = s wchar(u16(o)); o += 2 } wend = o + 2; return s }
'

bytes() { od -An -v -tu1 "$1"; }

# The version record is a tree of nodes: length, value length, type (1 for
# text), a key, then the value and the child nodes, each aligned to 4 bytes.
decode_version() {
    bytes "$1" | awk "$decoder_common"'
    function fixed(p) {
        printf "signature=0x%08x\n", u32(p)
        printf "FILEVERSION=%d,%d,%d,%d\n", u16(p + 10), u16(p + 8), u16(p + 14), u16(p + 12)
        printf "PRODUCTVERSION=%d,%d,%d,%d\n", u16(p + 18), u16(p + 16), u16(p + 22), u16(p + 20)
        printf "FILEFLAGSMASK=0x%x\n", u32(p + 24)
        printf "FILEFLAGS=0x%x\n", u32(p + 28)
        printf "FILEOS=0x%x\n", u32(p + 32)
        printf "FILETYPE=0x%x\n", u32(p + 36)
    }
    function node(o, path,   len, vlen, type, key, p, end) {
        len = u16(o); vlen = u16(o + 2); type = u16(o + 4)
        if (len < 6 || o + len > n) { print "malformed=" o; return n }
        key = wstr(o + 6); p = align4(wend); end = o + len
        if (vlen > 0) {
            if (type == 1) { print path key "=" wstr(p); p = align4(wend) }
            else {
                if (key == "VS_VERSION_INFO") fixed(p)
                else if (key == "Translation") for (t = 0; t < vlen; t += 4) printf "%s%s=0x%04x,%d\n", path, key, u16(p + t), u16(p + t + 2)
                p = align4(p + vlen)
            }
        }
        while (p < end) p = align4(node(p, path key "/"))
        return end
    }
    END { if (n > 0) node(0, "") }'
}

# String table block 1 holds strings 0 to 15, each a length and UTF-16 text.
decode_string_block() {
    bytes "$1" | awk "$decoder_common"'
    END {
        o = 0
        for (id = 0; id < 16 && o + 1 < n; id++) {
            len = u16(o); s = ""
            for (k = 0; k < len; k++) s = s wchar(u16(o + 2 + 2 * k))
            if (len > 0) print "string" id "=" s
            o += 2 + 2 * len
        }
    }'
}

# An icon group lists its images: size, colours, planes, bits, bytes, id.
decode_icon_group() {
    bytes "$1" | awk "$decoder_common"'
    END {
        printf "type=%d\ncount=%d\n", u16(2), u16(4)
        for (i = 0; i < u16(4); i++) {
            e = 6 + 14 * i
            printf "image%d=%dx%d colours=%d planes=%d bits=%d bytes=%d id=%d\n", i + 1, b[e], b[e + 1], b[e + 2], u16(e + 4), u16(e + 6), u32(e + 8), u16(e + 12)
        }
    }'
}

# An icon image is a bitmap header, the palette, the colour bits and a mask.
decode_icon_image() {
    bytes "$1" | awk "$decoder_common"'
    END {
        printf "header=%d\nwidth=%d\nheight=%d\nplanes=%d\nbits=%d\ncompression=%d\ncolours_used=%d\nbytes=%d\n", u32(0), u32(4), u32(8), u16(12), u16(14), u32(16), u32(32), n
    }'
}

# ---------------------------------------------------------------------------
# The checks.

check_machine() {
    "$objdump" -f "$exe" >"$work/header" || return 1
    case $machine in
        x86-64) format=pei-x86-64 arch=i386:x86-64 ;;
        i386) format=pei-i386 arch=i386 ;;
        *) echo "unknown machine $machine"; return 1 ;;
    esac
    grep -q "file format $format\$" "$work/header" || { echo "not $format: $(grep 'file format' "$work/header")"; return 1; }
    grep -q "^architecture: $arch," "$work/header" || { echo "not $arch: $(grep architecture "$work/header")"; return 1; }
    echo "$format, $arch"
}

check_gui_subsystem() {
    "$objdump" -p "$exe" >"$work/private" || return 1
    grep -Eq '^Subsystem[[:space:]]+00000002' "$work/private" && return 0
    echo "not the Windows GUI subsystem: $(grep '^Subsystem' "$work/private")"
    return 1
}

check_imports() {
    "$objdump" -p "$exe" >"$work/private" || return 1
    sed -n 's/^[[:space:]]*DLL Name: //p' "$work/private" >"$work/imports"
    [ -s "$work/imports" ] || { echo "no import table found"; return 1; }
    echo "imports: $(tr '\n' ' ' <"$work/imports")"
    # Only what the program needs from its first instruction: the kernel,
    # the window manager, drawing, the registry and the C runtime, all of
    # them Windows' own. Anything else (a MinGW runtime such as libstdc++-6,
    # libgcc_s or libwinpthread-1, a network library, or a library that is
    # meant to load on demand) means the file does not run on its own, does
    # what a screen saver must not, or carries a library for its whole run.
    allowed='^(kernel32|user32|gdi32|advapi32|msvcrt)\.dll$'
    status=0
    while read -r dll; do
        lower=$(printf '%s' "$dll" | tr 'A-Z' 'a-z')
        if ! printf '%s\n' "$lower" | grep -Eq "$allowed"; then
            echo "imported at load time, and not one of the program's load-time libraries: $dll"
            status=1
        fi
    done <"$work/imports"
    # The libraries the program loads on demand, by name, from the system
    # folder: the dialog's common controls and colour chooser, the picture
    # decoder and COM. Each name must be in the file (or the program could
    # not load it) and none in the import table.
    for dll in comctl32 comdlg32 windowscodecs ole32; do
        if grep -qix "$dll\.dll" "$work/imports"; then
            echo "$dll.dll is imported at load time; it must load on demand"
            status=1
        fi
        if ! LC_ALL=C grep -aqi "$dll\.dll" "$exe"; then
            echo "$dll.dll is not named in the file, so it is never loaded by name"
            status=1
        fi
    done
    return $status
}

check_icon() {
    raw_resource 14 || return 1
    decode_icon_group "$work/res-14-any" >"$work/group"
    cat "$work/group"
    status=0
    expect "$work/group" type 1 || status=1
    expect "$work/group" count 1 || status=1
    expect "$work/group" image1 "32x32 colours=16 planes=1 bits=4 bytes=744 id=1" || status=1
    raw_resource 3 1 || return 1
    decode_icon_image "$work/res-3-1" >"$work/image"
    expect "$work/image" header 40 || status=1
    expect "$work/image" width 32 || status=1
    # An icon's bitmap is twice as high: the colour bits, then the mask.
    expect "$work/image" height 64 || status=1
    expect "$work/image" planes 1 || status=1
    expect "$work/image" bits 4 || status=1
    expect "$work/image" compression 0 || status=1
    # 40 header + 16 x 4 palette + 32 x 32 / 2 colour bits + 32 x 4 mask.
    expect "$work/image" bytes 744 || status=1
    # The same image as icotool sees it, from the group that wrestool rebuilds.
    wrestool -x -t 14 "$exe" >"$work/velk.ico"
    icotool -l "$work/velk.ico" >"$work/icotool"
    if [ "$(cat "$work/icotool")" != "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ]; then
        echo "icotool lists: $(cat "$work/icotool")"
        status=1
    fi
    return $status
}

check_version_record() {
    raw_resource 16 || return 1
    decode_version "$work/res-16-any" >"$work/version"
    cat "$work/version"
    status=0
    expect "$work/version" signature 0xfeef04bd || status=1
    expect "$work/version" FILEVERSION "$version_numbers" || status=1
    expect "$work/version" PRODUCTVERSION "$version_numbers" || status=1
    expect "$work/version" FILEFLAGS 0x0 || status=1
    expect "$work/version" FILEOS 0x40004 || status=1
    expect "$work/version" FILETYPE 0x1 || status=1
    s=VS_VERSION_INFO/StringFileInfo/040904B0
    expect "$work/version" $s/FileVersion "$version_text" || status=1
    expect "$work/version" $s/ProductVersion "$version_text" || status=1
    expect "$work/version" $s/OriginalFilename Velk.scr || status=1
    expect "$work/version" $s/InternalName Velk || status=1
    expect "$work/version" $s/ProductName TarnScreenSaver || status=1
    expect "$work/version" VS_VERSION_INFO/VarFileInfo/Translation 0x0409,1200 || status=1
    if grep -q '^malformed=' "$work/version"; then echo "the record's node lengths do not add up"; status=1; fi
    return $status
}

check_string_1() {
    raw_resource 6 1 || return 1
    decode_string_block "$work/res-6-1" >"$work/strings"
    cat "$work/strings"
    expect "$work/strings" string1 Velk
}

check_manifest() {
    raw_resource 24 1 || return 1
    tr '\n\r\t' '   ' <"$work/res-24-1" >"$work/manifest"
    status=0
    while read -r pattern; do
        grep -Eq "$pattern" "$work/manifest" || { echo "manifest lacks $pattern"; status=1; }
    done <<'EOF'
name="Microsoft\.Windows\.Common-Controls" +version="6\.0\.0\.0"
publicKeyToken="6595b64144ccf1df"
requestedExecutionLevel +level="asInvoker"
<dpiAware +xmlns="http://schemas\.microsoft\.com/SMI/2005/WindowsSettings"> *true *</dpiAware>
<dpiAwareness +xmlns="http://schemas\.microsoft\.com/SMI/2016/WindowsSettings"> *PerMonitorV2 *, *System *</dpiAwareness>
supportedOS +Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"
supportedOS +Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"
supportedOS +Id="\{1f676c76-80e1-4239-95bb-83d0f6d0da78\}"
supportedOS +Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"
EOF
    # The program's own identity carries the project's version.
    identity="name=\"TarnScreenSaver\\.Velk\" +version=\"$(printf '%s' "$version" | sed 's/\./\\./g')\""
    grep -Eq "$identity" "$work/manifest" || { echo "manifest lacks $identity"; status=1; }
    # Windows refuses to start a program whose manifest is not well-formed
    # XML, so parse it when a parser is at hand.
    if command -v python3 >/dev/null; then
        python3 -c 'import sys, xml.dom.minidom
try: xml.dom.minidom.parse(sys.argv[1])
except Exception as error: sys.exit(str(error))' "$work/res-24-1" ||
            { echo "manifest is not well-formed XML"; status=1; }
    else
        echo "python3 not found: well-formedness not checked"
    fi
    return $status
}

check_pictures() {
    status=0
    for name in photo1 photo2 photo3 photo4 photo5 photo6 photo7 photo8 photo9 logo; do
        upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
        raw_resource 10 "$upper" || { status=1; continue; }
        cmp -s "$work/res-10-$upper" "$pictures/$name.jpg" ||
            { echo "$upper differs from $pictures/$name.jpg"; status=1; }
    done
    return $status
}

echo "[==========] Checking $exe ($machine)"
run_check check_machine
run_check check_gui_subsystem
run_check check_imports
run_check check_icon
run_check check_version_record
run_check check_string_1
run_check check_manifest
run_check check_pictures
echo "[==========] $((passed + failed)) checks ran."
echo "[  PASSED  ] $passed checks."
if [ "$failed" -ne 0 ]; then
    echo "[  FAILED  ] $failed checks:$failed_names"
    exit 1
fi
