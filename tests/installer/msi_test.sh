#!/bin/bash
# Installs, upgrades and removes the Windows Installer packages under Wine,
# silently, as an administrator would, and checks what Windows would show:
# the file in the system folder of its architecture, the Apps & features
# entry, the user's current screen saver, and a registry that uninstalling
# leaves as it found it.
#
#   msi_test.sh CASE      CASE: x64 | current | x86 | upgrade | damaged
#
# Environment (set by tests/installer/CMakeLists.txt): VELK_MSI_X64 and
# VELK_SCR_X64, VELK_MSI_X86 and VELK_SCR_X86 (the packages and the files
# they must install), VELK_VERSION, VELK_PRODUCT_NAME, VELK_PUBLISHER,
# VELK_ICON and VELK_MSI_MAKER (to build a package of a later version).
set -u
source "$(dirname "$0")/msi_support.sh"

system32=drive_c/windows/system32
syswow64=drive_c/windows/syswow64
uninstall64='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall32='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
desktop='HKCU\Control Panel\Desktop'
our_saver='C:\windows\system32\Velk.scr'

# Changes that Wine makes to its own registry whatever runs (display and
# device set-up, its temporary copy of system parameters), and the empty
# keys in which Windows Installer keeps its books, which Wine creates with
# the first package it installs and Windows has from the start.
wine_churn='\[HKEY_LOCAL_MACHINE\\(Hardware\\\\DEVICEMAP\\\\VIDEO|System\\\\CurrentControlSet\\\\(Control\\\\(Class|DeviceClasses|Video|ServiceCurrent)|Enum|Hardware Profiles)\\\\)'
wine_churn+='|\[HKEY_CURRENT_USER\\Software\\\\Wine\\\\Temporary System Parameters\\\\'
installer_books='\[HKEY_LOCAL_MACHINE\\Software\\\\(Classes\\\\Installer(\\\\(Features|Products|UpgradeCodes))?|Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\(UpgradeCodes|UserData(\\\\S-1-5-18(\\\\(Components|Products))?)?))\]$'

# Windows Installer knows a version by three fields: major.minor.revision.
three_fields() {
    printf '%s' "$1" | awk -F. '{ printf "%d.%d.%d", $1, $2, $4 }'
}
package_version=$(three_fields "$VELK_VERSION")

# The lines that differ between two snapshots, less Wine's own changes,
# whose keys are listed on standard error.
registry_difference() {
    diff "$1" "$2" | grep '^[<>]' >"$work/all-differences"
    grep -E "^[<>] ($wine_churn|$installer_books)" "$work/all-differences" |
        sed 's/^[<>] \(\[[^]]*\]\).*/    \1/' | LC_ALL=C sort -u |
        sed '1i\Registry keys that differ as Wine'"'"'s own changes:' >&2
    grep -Ev "^[<>] ($wine_churn|$installer_books)" "$work/all-differences"
}

install() {
    win msiexec /i "$(windows_path "$1")" /qn "${@:2}" >/dev/null
}

uninstall() {
    win msiexec /x "$(windows_path "$1")" /qn >/dev/null
}

# Checks the Apps & features entry of the package's product code.
check_entry() { # ROOT MSI VERSION
    local key="$1\\$(msi_property "$2" ProductCode)"
    expect_equal "entry's name" "$VELK_PRODUCT_NAME" "$(reg_value "$key" DisplayName)"
    expect_equal "entry's version" "$3" "$(reg_value "$key" DisplayVersion)"
    expect_equal "entry's publisher" "$VELK_PUBLISHER" "$(reg_value "$key" Publisher)"
}

no_entry() {
    [ -z "$(uninstall_keys "$VELK_PRODUCT_NAME")" ]
}

current_saver() {
    reg_value "$desktop" SCRNSAVE.EXE || echo "(none)"
}

# Starts the installed saver as Windows' screen-saver host would and ends it
# with a move of the pointer, as a user would.
saver_ends_on_move() {
    timeout -k 5 60 "$VELK_WINE64" "$our_saver" /s </dev/null >/dev/null 2>&1 &
    local saver=$! i
    for i in $(seq 100); do
        timeout 5 xdotool search --onlyvisible --class '^velk\.scr$' >/dev/null 2>&1 && break
        kill -0 "$saver" 2>/dev/null || break
        sleep 0.2
    done
    sleep 1
    for i in $(seq 10); do
        kill -0 "$saver" 2>/dev/null || break
        timeout 5 xdotool mousemove_relative 20 20 >/dev/null 2>&1
        sleep 0.5
    done
    kill -0 "$saver" 2>/dev/null && { echo "Velk.scr /s still runs after ten moves"; return 1; }
    wait "$saver"
}

case_x64() {
    local msi=$VELK_MSI_X64 installed=$WINEPREFIX/$system32/Velk.scr
    registry_snapshot "$work/before"
    install "$msi"
    expect_equal "silent install's exit code" 0 $?
    check "Velk.scr is in the 64-bit system folder, the built bytes" cmp -s "$VELK_SCR_X64" "$installed"
    check "nothing in the 32-bit system folder" test ! -e "$WINEPREFIX/$syswow64/Velk.scr"
    check_entry "$uninstall64" "$msi" "$package_version"
    expect_equal "the user's saver without SETASCURRENT" "(none)" "$(current_saver)"
    check "the installed Velk.scr /s runs and ends on a move" saver_ends_on_move

    uninstall "$msi"
    expect_equal "silent uninstall's exit code" 0 $?
    check "Velk.scr is gone" test ! -e "$installed"
    check "the entry is gone" no_entry
    check "no package is left in Windows' installer cache" \
        test -z "$(find "$WINEPREFIX/drive_c/windows/Installer" -type f 2>/dev/null)"
    registry_snapshot "$work/after"
    registry_difference "$work/before" "$work/after" >"$work/difference"
    expect_equal "registry after uninstalling, less Wine's own changes" "" "$(cat "$work/difference")"
}

case_current() {
    local msi=$VELK_MSI_X64
    registry_snapshot "$work/before"
    install "$msi" SETASCURRENT=1
    expect_equal "install's exit code" 0 $?
    expect_equal "SETASCURRENT=1 makes it the user's saver" "$our_saver" "$(current_saver)"
    expect_equal "and turns the saver on" 1 "$(reg_value "$desktop" ScreenSaveActive)"
    uninstall "$msi"
    expect_equal "uninstall's exit code" 0 $?
    expect_equal "uninstalling forgets the saver that was ours" "(none)" "$(current_saver)"
    registry_snapshot "$work/after"
    # Whether the saver was on before is not known afterwards; on without a
    # saver chosen is what Windows shows as none.
    registry_difference "$work/before" "$work/after" >"$work/difference"
    expect_equal "registry after uninstalling, less Wine's own changes" \
        '> [HKEY_CURRENT_USER\Control Panel\\Desktop] "ScreenSaveActive"="1"' "$(cat "$work/difference")"

    # A choice that is not ours stays: the user picked another saver after
    # installing, or had one and installed without SETASCURRENT.
    local other='C:\windows\system32\other.scr' properties
    for properties in SETASCURRENT=1 ""; do
        [ -n "$properties" ] || win reg add "$desktop" /v SCRNSAVE.EXE /d "$other" /f >/dev/null
        install "$msi" $properties
        [ -z "$properties" ] || win reg add "$desktop" /v SCRNSAVE.EXE /d "$other" /f >/dev/null
        uninstall "$msi"
        expect_equal "another saver stays chosen (install ${properties:-without properties})" \
            "$other" "$(current_saver)"
    done
}

case_x86() {
    local msi=$VELK_MSI_X86
    [ -f "$msi" ] || { echo "no $msi: build the win32 preset first"; return 1; }
    install "$msi"
    expect_equal "silent install's exit code" 0 $?
    check "Velk.scr is in the 32-bit system folder, the built bytes" \
        cmp -s "$VELK_SCR_X86" "$WINEPREFIX/$syswow64/Velk.scr"
    check "nothing in the 64-bit system folder" test ! -e "$WINEPREFIX/$system32/Velk.scr"
    check_entry "$uninstall32" "$msi" "$package_version"
    uninstall "$msi"
    expect_equal "silent uninstall's exit code" 0 $?
    check "Velk.scr is gone" test ! -e "$WINEPREFIX/$syswow64/Velk.scr"
    check "the entry is gone" no_entry
}

case_upgrade() {
    local msi=$VELK_MSI_X64 next_version next=$work/next.msi
    # The same program in a package whose version's last field is one higher.
    next_version=$(printf '%s' "$VELK_VERSION" | awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 + 1 }')
    cmake -D ARCH=x64 -D "VERSION=$next_version" -D "SAVER=$VELK_SCR_X64" -D "ICON=$VELK_ICON" \
        -D "PRODUCT_NAME=$VELK_PRODUCT_NAME" -D "PUBLISHER=$VELK_PUBLISHER" -D EPOCH=946684800 \
        -D "OUTPUT=$next" -D "WORK_DIR=$work/next" -P "$VELK_MSI_MAKER" ||
        { echo "could not build the $next_version package"; return 1; }

    install "$msi" SETASCURRENT=1
    install "$next"
    expect_equal "installing $next_version over $VELK_VERSION: exit code" 0 $?
    local keys
    keys=$(uninstall_keys "$VELK_PRODUCT_NAME")
    expect_equal "one entry, the later package's" \
        "HKEY_LOCAL_MACHINE${uninstall64#HKLM}\\$(msi_property "$next" ProductCode)" "$keys"
    check_entry "$uninstall64" "$next" "$(three_fields "$next_version")"
    check "one Velk.scr, in the 64-bit system folder" \
        test -f "$WINEPREFIX/$system32/Velk.scr" -a ! -e "$WINEPREFIX/$syswow64/Velk.scr"
    expect_equal "the user's saver survives the upgrade" "$our_saver" "$(current_saver)"

    install "$next"
    expect_equal "the same version again: exit code" 0 $?
    expect_equal "the same version again: still one entry" "$keys" "$(uninstall_keys "$VELK_PRODUCT_NAME")"
    install "$msi"
    local status=$?
    check "an earlier version over a later one fails (exit code $status)" test "$status" -ne 0
    expect_equal "and leaves the later one" "$keys" "$(uninstall_keys "$VELK_PRODUCT_NAME")"

    uninstall "$next"
    expect_equal "uninstall's exit code" 0 $?
    check "no entry is left" no_entry
    check "no Velk.scr is left" test ! -e "$WINEPREFIX/$system32/Velk.scr"
    expect_equal "the user's saver is forgotten" "(none)" "$(current_saver)"
}

case_damaged() {
    local msi=$VELK_MSI_X64 size cut status
    size=$(stat -c %s "$msi")
    # Cut in the middle, and cut by one sector at the end (inside the cabinet).
    for cut in $((size / 2)) $((size - 512)); do
        head -c "$cut" "$msi" >"$work/damaged.msi"
        install "$work/damaged.msi" SETASCURRENT=1
        status=$?
        check "a package cut to $cut of $size bytes fails (exit code $status)" test "$status" -ne 0
        check "and installs no file" test ! -e "$WINEPREFIX/$system32/Velk.scr"
        check "and no entry" no_entry
        expect_equal "and leaves the user's saver" "(none)" "$(current_saver)"
    done
}

case ${1:-} in
    x64|current|x86|upgrade|damaged) ;;
    *) echo "usage: $0 x64|current|x86|upgrade|damaged" >&2; exit 2 ;;
esac
if [ "$1" = x64 ]; then installer_begin --display; else installer_begin; fi
work=$(mktemp -d) || exit 1
trap 'velk_wine_cleanup; rm -rf "$work"' EXIT
"case_$1"
installer_end
