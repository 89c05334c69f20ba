#!/bin/bash
# Installs, upgrades and removes the Windows Installer packages under Wine,
# silently, as an administrator would, and checks what Windows would show:
# the file in the system folder of its architecture, the Apps & features
# entry, the user's current screen saver given back, rollbacks, and a
# registry that uninstalling leaves as it found it. The package's tables are
# read with msitools for what Wine cannot show.
#
#   msi_test.sh CASE
#   CASE: x64 | current | notify | rollback | x86 | upgrade | damaged | tables
#
# Environment (set by tests/installer/CMakeLists.txt): VELK_MSI_X64 and
# VELK_SCR_X64, VELK_MSI_X86 and VELK_SCR_X86 (the packages and the files
# they must install), VELK_ACTIONS_X64 (the custom actions' DLL),
# VELK_VERSION, VELK_PRODUCT_NAME, VELK_PUBLISHER, VELK_WEBSITE and
# VELK_PACKAGE_SCRIPT (the build's script that makes its package).
set -u
source "$(dirname "$0")/msi_support.sh"

system32=drive_c/windows/system32
syswow64=drive_c/windows/syswow64
uninstall64='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall32='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
desktop='HKCU\Control Panel\Desktop'
our_saver='C:\windows\system32\Velk.scr'
other_saver='C:\windows\system32\other.scr'
remembered='HKCU\Software\TarnScreenSaver\SaverBeforeInstall'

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

# Each run's verbose log is kept in $work/msiexec.log for the checks and
# for the reader of a failure.
install() {
    win msiexec /i "$(windows_path "$1")" /qn /l*v "$(windows_path "$work/msiexec.log")" "${@:2}" >/dev/null
    log_verdict $?
}

uninstall() {
    win msiexec /x "$(windows_path "$1")" /qn /l*v "$(windows_path "$work/msiexec.log")" >/dev/null
    log_verdict $?
}

# Passes msiexec's exit code on. When it is not 0, prints what the log says
# of the run: the result of the whole (INSTALL) and of every action that did
# not succeed (Wine logs return value 1 for success, 0 otherwise, which
# includes the standard actions it does not implement). A package that failed
# shows the action that failed; an exit code for a run that the log reports
# as successful did not come from the package, and the test says so.
log_verdict() { # STATUS
    [ "$1" -eq 0 ] && return 0
    local results
    results=$(tr -d '\000\r' <"$work/msiexec.log" 2>/dev/null |
        grep -E '^Action ended [0-9:]*: (INSTALL\. Return value [0-9]+|.*\. Return value [^1])\.$' | uniq)
    echo "msiexec's exit code $1; its log:"
    printf '%s\n' "${results:-(no result: the log is missing or cut short)}" | sed 's/^/    /'
    if printf '%s\n' "$results" | grep -q ': INSTALL\. Return value 1\.$'; then
        echo "    the log reports the run as successful: exit code $1 did not come from the package"
    fi
    return "$1"
}

# The package built again from the same files by make-msi.cmake, with
# another version or another time for its files.
make_package() { # OUTPUT VERSION EPOCH
    cmake -D "SAVER=$VELK_SCR_X64" -D "VERSION=$2" -D "EPOCH=$3" -D "OUTPUT=$1" \
        -D "WORK_DIR=$work/make-$(basename "$1")" -P "$VELK_PACKAGE_SCRIPT" >/dev/null
}

set_saver() { # PATH ACTIVE: the user's choice, as the settings would write it
    win reg add "$desktop" /v SCRNSAVE.EXE /d "$1" /f >/dev/null &&
        win reg add "$desktop" /v ScreenSaveActive /d "$2" /f >/dev/null
}

clear_saver() {
    win reg delete "$desktop" /v SCRNSAVE.EXE /f >/dev/null
    win reg delete "$desktop" /v ScreenSaveActive /f >/dev/null
    return 0
}

# The user's choice as one line: saver and active flag.
choice() {
    printf '%s %s' "$(reg_value "$desktop" SCRNSAVE.EXE || echo '(none)')" \
        "$(reg_value "$desktop" ScreenSaveActive || echo '(none)')"
}

# Checks the Apps & features entry of the package's product code.
check_entry() { # ROOT MSI VERSION
    local key="$1\\$(msi_property "$2" ProductCode)"
    expect_equal "entry's name" "$VELK_PRODUCT_NAME" "$(reg_value "$key" DisplayName)"
    expect_equal "entry's version" "$3" "$(reg_value "$key" DisplayVersion)"
    expect_equal "entry's publisher" "$VELK_PUBLISHER" "$(reg_value "$key" Publisher)"
    expect_equal "entry's about link" "$VELK_WEBSITE" "$(reg_value "$key" URLInfoAbout)"
    expect_equal "entry's help link" "$VELK_WEBSITE" "$(reg_value "$key" HelpLink)"
}

no_entry() {
    [ -z "$(uninstall_keys "$VELK_PRODUCT_NAME")" ]
}


# Whether a window of Velk.scr (Wine names its X class after the program)
# shows and covers the whole screen: the saver's cover window.
cover_window_shows() {
    local screen window
    screen=$(timeout 5 xdotool getdisplaygeometry 2>/dev/null | tr ' ' x)
    for window in $(timeout 5 xdotool search --onlyvisible --class '^velk\.scr$' 2>/dev/null); do
        timeout 5 xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: $screen\$" && return 0
    done
    return 1
}

# Starts the installed saver as Windows' screen-saver host would, waits for
# its cover window and ends it with a move of the pointer, as a user would.
# A saver that never covers the screen fails, however it exits.
saver_shows_and_ends_on_move() {
    timeout -k 5 60 "$VELK_WINE64" "$our_saver" /s </dev/null >/dev/null 2>&1 &
    local saver=$! i shown=
    for i in $(seq 150); do
        if cover_window_shows; then
            shown=yes
            break
        fi
        kill -0 "$saver" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$shown" ]; then
        kill "$saver" 2>/dev/null
        wait "$saver"
        echo "Velk.scr /s never covered the screen (exit code $?)"
        return 1
    fi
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
    expect_equal "the user's saver without SETASCURRENT" "(none)" "$(reg_value "$desktop" SCRNSAVE.EXE || echo '(none)')"
    check "the installed Velk.scr /s covers the screen and ends on a move" saver_shows_and_ends_on_move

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

nothing_remembered() {
    ! win reg query "$remembered" >/dev/null
}

# A registry as it was before: less Wine's own changes, nothing differs
# (under ROOT only, when given).
registry_as_before() { # BEFORE [ROOT]
    registry_snapshot "$work/after"
    registry_difference "$1" "$work/after" | grep -F "[${2:-}" >"$work/difference"
    [ ! -s "$work/difference" ] || { cat "$work/difference"; return 1; }
}

case_current() {
    local msi=$VELK_MSI_X64 before
    # The user's own choice comes back, with whether it was on, and nothing
    # of the installer's is left: other.scr on or off, or no saver at all.
    for before in "$other_saver 0" "$other_saver 1" ""; do
        if [ -n "$before" ]; then set_saver $before; else clear_saver; fi
        registry_snapshot "$work/before"
        install "$msi" SETASCURRENT=1
        expect_equal "install's exit code" 0 $?
        expect_equal "SETASCURRENT=1 makes Velk the saver, on" "$our_saver 1" "$(choice)"
        uninstall "$msi"
        expect_equal "uninstall's exit code" 0 $?
        expect_equal "uninstalling gives back the user's choice" "${before:-(none) (none)}" "$(choice)"
        check "the registry is as it was before (choice '${before:-none}')" registry_as_before "$work/before"
    done

    # The user picked another saver after installing: it stays.
    set_saver "$other_saver" 1
    install "$msi" SETASCURRENT=1
    set_saver 'C:\windows\system32\third.scr' 0
    uninstall "$msi"
    expect_equal "a saver picked since stays" 'C:\windows\system32\third.scr 0' "$(choice)"
    check "and nothing is remembered any more" nothing_remembered

    # Installed without SETASCURRENT: nobody's choice changes...
    set_saver "$other_saver" 0
    install "$msi"
    expect_equal "without SETASCURRENT the choice stays" "$other_saver 0" "$(choice)"
    uninstall "$msi"
    expect_equal "and stays after uninstalling" "$other_saver 0" "$(choice)"
    # ...and Velk chosen by hand is cleared on uninstall, since nothing was
    # remembered and its file goes.
    install "$msi"
    set_saver "$our_saver" 1
    uninstall "$msi"
    expect_equal "Velk chosen by hand is cleared" "(none) 1" "$(choice)"
}

# A program that runs through the install and the uninstall sees Windows
# told of each change: the screen-saver-active parameter (wParam 17,
# SPI_SETSCREENSAVEACTIVE) and the broadcast that names the saver's key.
case_notify() {
    local msi=$VELK_MSI_X64 listener i
    set_saver "$other_saver" 0
    timeout -k 5 200 "$VELK_WINE64" "$VELK_SETTING_LISTENER" 180 </dev/null >"$work/heard" 2>/dev/null &
    listener=$!
    for i in $(seq 100); do
        grep -q '^ready' "$work/heard" && break
        sleep 0.2
    done
    check "the listening program runs" grep -q '^ready' "$work/heard"

    install "$msi" SETASCURRENT=1
    expect_equal "install's exit code" 0 $?
    sleep 1
    tr -d '\r' <"$work/heard" >"$work/heard-installing"
    check "installing tells of the screen-saver-active parameter" grep -q '^setting-change 17 ' "$work/heard-installing"
    check "and of the saver's key" grep -qx 'setting-change 0 Control Panel\\Desktop' "$work/heard-installing"

    uninstall "$msi"
    expect_equal "uninstall's exit code" 0 $?
    sleep 1
    tr -d '\r' <"$work/heard" >"$work/heard-all"
    check "uninstalling tells of the parameter again" test "$(grep -c '^setting-change 17 ' "$work/heard-all")" -gt \
        "$(grep -c '^setting-change 17 ' "$work/heard-installing")"
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
    return 0
}

# A copy of the package with one more deferred action that fails (a program
# in the system folder, type 34 + 1024, that exits with 3) in the sequence
# at SEQUENCE under CONDITION: the installation fails there and rolls back.
failing_package() { # OUTPUT SEQUENCE CONDITION
    cp "$VELK_MSI_X64" "$1" &&
    msibuild "$1" -q "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('FailHere', 1058, 'System64Folder', '\"[System64Folder]cmd.exe\" /c exit 3')" &&
    msibuild "$1" -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('FailHere', '$3', $2)"
}

case_rollback() {
    local status
    set_saver "$other_saver" 0
    registry_snapshot "$work/before"

    # Failing after Velk was made the saver (and after its file is in place):
    # the user's choice is back, nothing is remembered, nothing installed.
    failing_package "$work/fails-installing.msi" 4003 'NOT REMOVE' || return 1
    install "$work/fails-installing.msi" SETASCURRENT=1
    status=$?
    check "an install that fails after making Velk the saver fails (exit code $status)" test "$status" -ne 0
    check "it did make Velk the saver before failing" grep -q "MakeVelkCurrent: done" "$work/msiexec.log"
    expect_equal "the rollback gives back the user's choice" "$other_saver 0" "$(choice)"
    check "no Velk.scr is left" test ! -e "$WINEPREFIX/$system32/Velk.scr"
    # Wine leaves a component key of its own books after a rolled-back
    # install; the user's hive is the point here.
    check "the user's registry is as it was before" registry_as_before "$work/before" HKEY_CURRENT_USER

    # Cancelled or failed after the choice was given back: Velk is the saver
    # again, still remembering the user's own choice.
    failing_package "$work/fails-removing.msi" 3450 'REMOVE ~= "ALL"' || return 1
    install "$work/fails-removing.msi" SETASCURRENT=1
    expect_equal "install's exit code" 0 $?
    uninstall "$work/fails-removing.msi"
    status=$?
    check "an uninstall that fails after giving back the choice fails (exit code $status)" test "$status" -ne 0
    check "it did give back the choice before failing" grep -q "GiveBackSaver: done" "$work/msiexec.log"
    expect_equal "the rollback makes Velk the saver again" "$our_saver 1" "$(choice)"
    expect_equal "and the user's choice is still remembered" "$other_saver 0" \
        "$(reg_value "$remembered" SCRNSAVE.EXE) $(reg_value "$remembered" ScreenSaveActive)"
    check "Velk.scr is still installed" test -f "$WINEPREFIX/$system32/Velk.scr"
}

not_started_installing() {
    ! tr -d '\000' <"$work/msiexec.log" | grep -q "Action start [0-9:]*: InstallInitialize"
}

case_x86() {
    local msi=$VELK_MSI_X86 status
    [ -f "$msi" ] || { echo "no $msi: build the win32 preset first"; return 1; }
    # Wine's prefix is 64-bit Windows: the package refuses it (its message,
    # which Wine does not log, is checked in the tables case).
    install "$msi"
    status=$?
    check "the x86 package on 64-bit Windows fails (exit code $status)" test "$status" -ne 0
    check "at its launch condition" grep -q "Action start [0-9:]*: LaunchConditions" <(tr -d '\000' <"$work/msiexec.log")
    check "before anything is installed" not_started_installing
    check "nothing in the 32-bit system folder" test ! -e "$WINEPREFIX/$syswow64/Velk.scr"
    check "nothing in the 64-bit system folder" test ! -e "$WINEPREFIX/$system32/Velk.scr"
    check "no entry" no_entry
    # What it would install on 32-bit Windows: the i686 build's file.
    mkdir -p "$work/x86-files"
    (cd "$work/x86-files" && msiextract "$msi" >/dev/null)
    check "the package carries the i686 Velk.scr, the built bytes" \
        cmp -s "$VELK_SCR_X86" "$(find "$work/x86-files" -name Velk.scr | head -1)"

    # Its 32-bit custom actions at work: a test copy without the launch
    # condition installs here (Wine runs the DLL in its 32-bit layer).
    local x86_saver='C:\windows\syswow64\Velk.scr'
    cp "$msi" "$work/x86-anywhere.msi"
    msibuild "$work/x86-anywhere.msi" -q "DELETE FROM \`LaunchCondition\` WHERE \`Condition\` = 'NOT VersionNT64'"
    set_saver "$other_saver" 0
    install "$work/x86-anywhere.msi" SETASCURRENT=1
    expect_equal "without its launch condition: install's exit code" 0 $?
    expect_equal "the 32-bit custom actions make Velk the saver" "$x86_saver 1" "$(choice)"
    uninstall "$work/x86-anywhere.msi"
    expect_equal "uninstall's exit code" 0 $?
    expect_equal "and give the user's choice back" "$other_saver 0" "$(choice)"
}

package_code() {
    msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'
}

case_upgrade() {
    local msi=$VELK_MSI_X64 next_version next=$work/next.msi rebuild=$work/rebuild.msi keys
    # The same program in a package whose version's last field is one
    # higher, and in another build of the same version (its files dated a
    # day later: other bytes, so another product and package code).
    next_version=$(printf '%s' "$VELK_VERSION" | awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 + 1 }')
    make_package "$next" "$next_version" 946684800 ||
        { echo "could not build the $next_version package"; return 1; }
    make_package "$rebuild" "$VELK_VERSION" 946771200 ||
        { echo "could not build the $VELK_VERSION package again"; return 1; }
    check "another build of the same version has another product code" \
        test "$(msi_property "$msi" ProductCode)" != "$(msi_property "$rebuild" ProductCode)"
    check "and another package code" \
        test "$(package_code "$msi")" != "$(package_code "$rebuild")"

    set_saver "$other_saver" 0
    install "$msi" SETASCURRENT=1
    install "$rebuild"
    expect_equal "another build of $VELK_VERSION over the first: exit code" 0 $?
    expect_equal "it replaces the first: one entry, the rebuild's" \
        "HKEY_LOCAL_MACHINE${uninstall64#HKLM}\\$(msi_property "$rebuild" ProductCode)" \
        "$(uninstall_keys "$VELK_PRODUCT_NAME")"

    install "$next"
    expect_equal "installing $next_version over $VELK_VERSION: exit code" 0 $?
    keys=$(uninstall_keys "$VELK_PRODUCT_NAME")
    expect_equal "one entry, the later package's" \
        "HKEY_LOCAL_MACHINE${uninstall64#HKLM}\\$(msi_property "$next" ProductCode)" "$keys"
    check_entry "$uninstall64" "$next" "$(three_fields "$next_version")"
    check "one Velk.scr, in the 64-bit system folder" \
        test -f "$WINEPREFIX/$system32/Velk.scr" -a ! -e "$WINEPREFIX/$syswow64/Velk.scr"
    expect_equal "Velk stays the user's saver through the upgrades" "$our_saver 1" "$(choice)"

    install "$next"
    expect_equal "the same package again: exit code" 0 $?
    expect_equal "the same package again: still one entry" "$keys" "$(uninstall_keys "$VELK_PRODUCT_NAME")"
    install "$msi"
    local status=$?
    check "an earlier version over a later one fails (exit code $status)" test "$status" -ne 0
    expect_equal "and leaves the later one" "$keys" "$(uninstall_keys "$VELK_PRODUCT_NAME")"

    uninstall "$next"
    expect_equal "uninstall's exit code" 0 $?
    check "no entry is left" no_entry
    check "no Velk.scr is left" test ! -e "$WINEPREFIX/$system32/Velk.scr"
    expect_equal "the choice remembered by the first install comes back" "$other_saver 0" "$(choice)"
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
        expect_equal "and leaves the user's saver" "(none)" "$(reg_value "$desktop" SCRNSAVE.EXE || echo '(none)')"
    done
}

# A table of the package as tab-separated lines, without its three header
# lines.
table_rows() { # MSI TABLE
    msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4
}

# What Windows sees of the package that Wine cannot show, read from its
# tables: the file's version, the links, the code page, the custom actions
# and their conditions, the launch condition of the x86 package.
case_tables() {
    local msi arch
    for arch in x64 x86; do
        if [ $arch = x64 ]; then msi=$VELK_MSI_X64; else msi=$VELK_MSI_X86; fi
        [ -f "$msi" ] || { record failed "no $msi"; continue; }
        expect_equal "$arch: Velk.scr's version and language" "$VELK_VERSION 1033" \
            "$(table_rows "$msi" File | awk -F '\t' '$3 == "Velk.scr" { print $5, $6 }')"
        expect_equal "$arch: no file hash rows" "" "$(table_rows "$msi" MsiFileHash)"
        expect_equal "$arch: the database's code page" 1252 \
            "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | awk -F '\t' '$2 == "_ForceCodepage" { print $1 }')"
        expect_equal "$arch: about link" "$VELK_WEBSITE" "$(msi_property "$msi" ARPURLINFOABOUT)"
        expect_equal "$arch: help link" "$VELK_WEBSITE" "$(msi_property "$msi" ARPHELPLINK)"
        # Every deferred action has its rollback just before it, and none
        # runs for LocalSystem.
        expect_equal "$arch: the custom actions and their types" \
            "GiveBackSaver 1025 KeepVelkCurrent 1025 MakeVelkCurrent 1025 PlanSaverChoice 1 SetOurSaver 51 UndoGiveBackSaver 1281 UndoKeepVelkCurrent 1281 UndoMakeVelkCurrent 1281" \
            "$(table_rows "$msi" CustomAction | LC_ALL=C sort | awk -F '\t' '{ printf "%s%s %s", sep, $1, $2; sep = " " }')"
        expect_equal "$arch: the deferred actions' sequence" \
            "UndoGiveBackSaver GiveBackSaver RemoveFiles InstallFiles UndoMakeVelkCurrent MakeVelkCurrent UndoKeepVelkCurrent KeepVelkCurrent" \
            "$(table_rows "$msi" InstallExecuteSequence | sort -t$'\t' -k3n |
                awk -F '\t' '$1 ~ /^(Undo)?(MakeVelkCurrent|GiveBackSaver|KeepVelkCurrent)$|^(Remove|Install)Files$/ { printf "%s%s", sep, $1; sep = " " }')"
        expect_equal "$arch: actions that write the user's choice, not as LocalSystem" 6 \
            "$(table_rows "$msi" InstallExecuteSequence | grep -c 'NOT UserSID = "S-1-5-18"')"
        expect_equal "$arch: no registry rows (the choice is the custom actions')" "" \
            "$(table_rows "$msi" Registry)"
    done
    expect_equal "x64: no launch condition but the downgrade's" "NOT WIX_DOWNGRADE_DETECTED" \
        "$(table_rows "$VELK_MSI_X64" LaunchCondition | cut -f1)"
    expect_equal "x86: refuses 64-bit Windows, naming the x64 package" \
        "NOT VersionNT64 This package is for 32-bit Windows. On 64-bit Windows, install Velk-$VELK_VERSION-x64.msi instead." \
        "$(table_rows "$VELK_MSI_X86" LaunchCondition | grep VersionNT64 | tr '\t' ' ')"
    # The DLL in the x64 package is the one the build made; each package's
    # is of its architecture and imports only Windows' own DLLs.
    msiinfo extract "$VELK_MSI_X64" Binary.SaverActions >"$work/actions-x64.dll"
    check "x64: the Binary table holds the built SaverActions.dll" cmp -s "$VELK_ACTIONS_X64" "$work/actions-x64.dll"
    msiinfo extract "$VELK_MSI_X86" Binary.SaverActions >"$work/actions-x86.dll"
    for arch in x64 x86; do
        expect_equal "$arch: SaverActions.dll's machine" "$([ $arch = x64 ] && echo pei-x86-64 || echo pei-i386)" \
            "$(x86_64-w64-mingw32-objdump -f "$work/actions-$arch.dll" | awk '/file format/ { print $NF }')"
        expect_equal "$arch: SaverActions.dll imports only Windows' own DLLs" "ADVAPI32.dll KERNEL32.dll msi.dll msvcrt.dll USER32.dll" \
            "$(x86_64-w64-mingw32-objdump -p "$work/actions-$arch.dll" | awk '/DLL Name:/ { print $3 }' | LC_ALL=C sort -f | xargs)"
        expect_equal "$arch: SaverActions.dll's entry points" "GiveBackSaver KeepVelkCurrent MakeVelkCurrent PlanSaverChoice UndoGiveBackSaver UndoKeepVelkCurrent UndoMakeVelkCurrent" \
            "$(x86_64-w64-mingw32-objdump -p "$work/actions-$arch.dll" | awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && NF == 0 { on = 0 } on { print $NF }' | LC_ALL=C sort | xargs)"
    done
}

case ${1:-} in
    x64|current|notify|rollback|x86|upgrade|damaged) installer=yes ;;
    tables) installer= ;;
    *) echo "usage: $0 x64|current|notify|rollback|x86|upgrade|damaged|tables" >&2; exit 2 ;;
esac
if [ "$1" = x64 ] || [ "$1" = notify ]; then
    installer_begin --display
elif [ -n "$installer" ]; then
    installer_begin
fi
work=$(mktemp -d) || exit 1
trap 'velk_wine_cleanup; rm -rf "$work"' EXIT
"case_$1"
installer_end
