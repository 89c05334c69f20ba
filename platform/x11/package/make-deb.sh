#!/bin/bash
# Builds velk-xscreensaver_<version>_<arch>.deb from the built program:
#   make-deb.sh <velk executable> <opened libraries program> <version> <output folder> <work folder>
# The package is the same bytes at any time and in any folder: every date in
# it is the changelog's, files are owned by root, and the dependencies come
# from the libraries the executable links (dpkg-shlibdeps): the Wayland
# client library; and from those that it opens only when a run needs them
# (libjpeg at the first picture, Xlib and Xinerama on X11, xkbcommon at a
# Wayland run's first key), which the second program, not packaged, links.
set -euo pipefail
binary="$1" opened_libraries="$2" version="$3" output="$4" work="$5"
here="$(cd "$(dirname "$0")" && pwd)"
x11="$(dirname "$here")"
package=velk-xscreensaver
arch="$(dpkg --print-architecture)"
# The changelog's date, so that a rebuild gives the same archive.
export SOURCE_DATE_EPOCH="$(date -d "$(sed -n 's/^ -- .*>  //p' "$here/changelog" | head -1)" +%s)"

root="$work/root"
rm -rf "$work"
mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/libexec/xscreensaver" \
    "$root/usr/share/xscreensaver/config" "$root/usr/share/man/man6" "$root/usr/share/doc/$package"
umask 022

install -m 0755 "$binary" "$root/usr/libexec/xscreensaver/velk"
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
    "$root/usr/libexec/xscreensaver/velk"
# The one program, also on PATH, where an idle manager of a Wayland session
# (or a user) starts it by name.
ln -s ../libexec/xscreensaver/velk "$root/usr/bin/velk"
install -m 0644 "$x11/velk.xml" "$root/usr/share/xscreensaver/config/velk.xml"
sed "s/@VERSION@/$version/" "$here/velk.6" | gzip -9n > "$root/usr/share/man/man6/velk.6.gz"
sed "s/@VERSION@/$version/" "$here/changelog" | gzip -9n > "$root/usr/share/doc/$package/changelog.gz"
install -m 0644 "$here/copyright" "$root/usr/share/doc/$package/copyright"
chmod 0644 "$root/usr/share/man/man6/velk.6.gz" "$root/usr/share/doc/$package/changelog.gz"

# dpkg-shlibdeps reads the package's name from a debian/control of the
# folder it runs in, and takes each program for a package's file when a
# DEBIAN folder is above it.
mkdir -p "$work/shlibs/debian" "$work/opened-libraries/DEBIAN"
install -m 0755 "$opened_libraries" "$work/opened-libraries/opened-libraries"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" \
    > "$work/shlibs/debian/control"
depends="$(cd "$work/shlibs" && dpkg-shlibdeps -O "$root/usr/libexec/xscreensaver/velk" \
    "$work/opened-libraries/opened-libraries" \
    | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "make-deb.sh: no dependencies found for $binary" >&2; exit 1; }
size="$(du -k -s --apparent-size --exclude=DEBIAN "$root" | cut -f1)"

sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
    -e "s/@DEPENDS@/$depends/" "$here/control" > "$root/DEBIAN/control"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$output"
deb="$output/${package}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
