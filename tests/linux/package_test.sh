#!/bin/bash
# The Debian package: lintian finds no error and no warning, the files lie
# where XScreenSaver looks for them, the program is on PATH for idle managers,
# and the dependencies name the libraries the program links for both display
# systems.
#   package_test.sh <velk-xscreensaver_*.deb>
set -uo pipefail
deb="$1"
status=0
fail() { echo "FAIL: $*"; status=1; }

# lintian refuses to judge nothing; as root it only warns on standard error.
tags="$(timeout 300 lintian --fail-on error,warning "$deb" 2>/dev/null)" ||
    fail "lintian: ${tags:-exit status $?}"

contents="$(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}')"
for expected in \
    "-rwxr-xr-x root/root ./usr/libexec/xscreensaver/velk" \
    "lrwxrwxrwx root/root ./usr/bin/velk" \
    "-rw-r--r-- root/root ./usr/share/xscreensaver/config/velk.xml" \
    "-rw-r--r-- root/root ./usr/share/man/man6/velk.6.gz" \
    "-rw-r--r-- root/root ./usr/share/doc/velk-xscreensaver/copyright"; do
    grep -qxF -- "$expected" <<<"$contents" || fail "missing: $expected"
done

target="$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/velk" {print $8}')"
[ "$target" = ../libexec/xscreensaver/velk ] || fail "/usr/bin/velk points to '$target'"

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libx11-6 libxinerama1 libjpeg62-turbo libwayland-client0 libxkbcommon0; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = velk-xscreensaver ] || fail "package name"

exit $status
