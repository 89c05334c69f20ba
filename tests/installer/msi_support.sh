# Shell functions for the installer tests: a Wine prefix of the test's own
# (installing changes it), msiexec and reg under a time limit, registry
# snapshots that can be compared. Source it from bash.
#
#   installer_begin [--display]   own prefix, wine server (and an Xvfb)
#   win ARGS...                   run a Windows program, output without \r
#   windows_path PATH             the Windows name of a Linux path
#   msi_property MSI NAME         a property from the package's table
#   reg_value KEY NAME            a value's data; fails when it is missing
#   uninstall_keys NAME           the Apps & features keys listing NAME
#   registry_snapshot FILE        HKLM and HKCU, one line per key or value
#   installer_end                 a summary; exits non-zero after a failure
# and the checks of checks.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

installer_begin() {
    trap velk_wine_cleanup EXIT
    trap 'exit 130' INT TERM
    # Whatever prefix and display the caller had, this test has its own.
    unset DISPLAY
    velk_wine_prefix || { velk_log "could not prepare a Wine prefix"; exit 1; }
    if [ "${1:-}" = --display ]; then
        velk_xvfb_start || exit 1
    fi
    velk_wineserver_start || { velk_log "could not start the wine server"; exit 1; }
    echo "Wine prefix $WINEPREFIX${DISPLAY:+, display $DISPLAY}"
}

# A Windows program of the prefix's own (msiexec, reg) is named by its full
# path: Wine hands a bare name to start.exe and the shell's ShellExecuteEx,
# which now and then fails by itself.
win() {
    local program=$1
    case $program in */* | *\\* | *.*) ;; *) program="C:\\windows\\system32\\$program.exe" ;; esac
    timeout -k 5 120 "$VELK_WINE64" "$program" "${@:2}" </dev/null 2>/dev/null | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}

msi_property() {
    # Tables export in Windows' text form, lines ending in CR LF.
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2; found = 1 } END { exit !found }'
}

# reg query prints "    NAME    TYPE    DATA" under the key's name.
reg_value() {
    win reg query "$1" /v "$2" | awk -v name="$2" '
        { line = $0; sub(/^ +/, "", line) }
        index(line, name "    REG_") == 1 {
            line = substr(line, length(name) + 1); sub(/^    REG_[A-Z_]*    /, "", line)
            print line; found = 1
        }
        END { exit !found }'
}

uninstall_keys() {
    local root
    for root in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
                'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'; do
        win reg query "$root" /s | awk -v name="$1" '
            /^HKEY_/ { key = $0 }
            $1 == "DisplayName" && $2 == "REG_SZ" {
                value = $0; sub(/^ *DisplayName +REG_SZ +/, "", value)
                if (value == name) print key
            }'
    done
}

# Wine writes the registry to system.reg (HKLM) and user.reg (HKCU) when its
# server ends, so the snapshot ends the server, reads both files and starts
# it again. One line per key ("[KEY]") and per value ("[KEY] VALUE"), sorted,
# without the files' time stamps. Long values continue over several lines
# ending in a backslash; they are joined.
registry_snapshot() {
    timeout 20 wineserver -k >/dev/null 2>&1
    timeout 20 wineserver -w >/dev/null 2>&1
    {
        registry_lines HKEY_LOCAL_MACHINE "$WINEPREFIX/system.reg"
        registry_lines HKEY_CURRENT_USER "$WINEPREFIX/user.reg"
    } | LC_ALL=C sort >"$1"
    velk_wineserver_start
}

registry_lines() {
    awk -v root="$1" '
        pending != "" { sub(/^ +/, ""); $0 = pending $0; pending = "" }
        /^\[/ { sub(/\] [0-9]+$/, "]"); key = "[" root "\\" substr($0, 2); print key; next }
        /^#/ || /^;/ || /^$/ || /^WINE REGISTRY/ { next }
        /\\$/ { pending = substr($0, 1, length($0) - 1); next }
        { print key " " $0 }' "$2"
}

installer_end() {
    checks_summary installer
    exit
}
