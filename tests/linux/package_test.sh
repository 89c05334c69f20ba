#!/bin/bash
# The Debian package: lintian finds no error and no warning, the files lie
# where XScreenSaver looks for them, and the dependencies name the libraries
# the program links.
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
    "-rw-r--r-- root/root ./usr/share/xscreensaver/config/velk.xml" \
    "-rw-r--r-- root/root ./usr/share/man/man6/velk.6.gz" \
    "-rw-r--r-- root/root ./usr/share/doc/velk-xscreensaver/copyright"; do
    grep -qxF -- "$expected" <<<"$contents" || fail "missing: $expected"
done

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libx11-6 libxinerama1 libjpeg62-turbo; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = velk-xscreensaver ] || fail "package name"

exit $status
