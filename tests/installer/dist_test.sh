#!/bin/bash
# Checks tools/dist.sh: the release folder holds both packages, both bare
# files, the administrative templates, INSTALL.txt and sums that match; the
# script removes nothing that it did not make; and with a certificate (of a
# throw-away certificate authority made here) the files are signed, verify,
# fail verification once changed, and give back the unsigned build without
# their signature. Needs both Windows presets built (the script's own builds
# are then quick).
#
#   tests/installer/dist_test.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$root/tools/dist.sh
work=$(mktemp -d /tmp/velk-dist-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$root/tests/installer/checks.sh"
source "$root/tests/installer/package_dump.sh"
# The release without signing, whatever the caller's environment holds.
unset VELK_SIGN_CERT VELK_SIGN_KEY VELK_SIGN_TIMESTAMP

not() { ! "$@"; }

refuses() { # FOLDER: dist.sh fails on it
    ! timeout 60 "$dist" "$1" >"$work/refused.log" 2>&1
}

# Folders that the script did not make: refused before any build, and left
# as they were.
mkdir -p "$work/desktop" && echo "keep me" >"$work/desktop/notes.txt"
check "refuses a folder with files it did not make" refuses "$work/desktop"
check "and leaves them" grep -qx "keep me" "$work/desktop/notes.txt"
echo "a file" >"$work/plain-file"
check "refuses a path that is a file" refuses "$work/plain-file"
check "and leaves it" grep -qx "a file" "$work/plain-file"

make_release() { # FOLDER: runs dist.sh, its output in $work/dist.log
    if timeout 1200 "$dist" "$1" >"$work/dist.log" 2>&1; then
        return 0
    fi
    tail -20 "$work/dist.log"
    return 1
}

# Each build names its Velk.scr, its package and the script that makes the
# package in release-files.
mapfile -t files64 <"$root/build/win64/release-files"
mapfile -t files32 <"$root/build/win32/release-files"
msi64=$(basename "${files64[1]}") msi32=$(basename "${files32[1]}")
# The Linux package, made by the linux preset's build.
deb=$(basename "$(ls "$root"/build/linux/velk-xscreensaver_*_amd64.deb)")
release_files() { # FOLDER: what it holds, sorted
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
templates=(policy/velk.admx policy/en-US/velk.adml)
expected=$(printf '%s\n' .velk-dist INSTALL.txt SHA256SUMS "$msi64" "$msi32" \
    x64/Velk.scr x86/Velk.scr "$deb" "${templates[@]}" | LC_ALL=C sort)
sums_match() { # FOLDER
    (cd "$1" && test "$(wc -l <SHA256SUMS)" -eq 8 && sha256sum --quiet -c SHA256SUMS)
}
same_templates() { # FOLDER: the templates as in the source, well-formed
    local file
    for file in "${templates[@]}"; do
        cmp -s "$root/installer/policy/${file#policy/}" "$1/$file" &&
            xmllint --noout "$1/$file" || return 1
    done
}

# A new folder: the release, unsigned.
out=$work/release
check "makes a new folder" make_release "$out"
check "says that it did not sign" grep -q "^not signed" "$work/dist.log"
check "holds both packages, both bare files, the Linux package, the templates, INSTALL.txt and SHA256SUMS" \
    test "$(release_files "$out")" = "$expected"
check "SHA256SUMS lists the other eight files, and they match" sums_match "$out"
check "the administrative templates are the source's, well-formed" same_templates "$out"
same_files() { # BUILT_SCR BUILT_MSI ARCH
    cmp -s "$1" "$out/$3/Velk.scr" && cmp -s "$2" "$out/$(basename "$2")"
}
check "the 64-bit files are the build's" same_files "${files64[0]}" "${files64[1]}" x64
check "the 32-bit files are the build's" same_files "${files32[0]}" "${files32[1]}" x86

# Again into the same folder: its own files are made anew, a file that the
# user put there stays, and a name in the list that the script never makes
# is not removed.
echo "mine" >"$out/notes.txt"
echo "outside" >"$work/victim"
echo "../victim" >>"$out/.velk-dist"
rm "$out/INSTALL.txt" "$out/policy/en-US/velk.adml"
if timeout 1200 "$dist" "$out" >"$work/dist.log" 2>&1; then
    check "runs again on the folder it made" true
else
    tail -20 "$work/dist.log"
    check "runs again on the folder it made" false
fi
check "makes its files anew" test -f "$out/INSTALL.txt" -a -f "$out/policy/en-US/velk.adml"
check "keeps the user's file" grep -qx mine "$out/notes.txt"
check "removes nothing outside its own names" grep -qx outside "$work/victim"

# Signing. A throw-away certificate authority and a code-signing
# certificate that it issued; the chain goes in one PEM file.
ca=$work/ca
mkdir -p "$ca"
make_test_ca() {
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$ca/ca.key" -out "$ca/ca.pem" -days 2 \
        -subj "/CN=Velk throw-away test CA" -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign" &&
    openssl req -newkey rsa:2048 -nodes -keyout "$ca/signer.key" -out "$ca/signer.csr" \
        -subj "/CN=Velk test signer" &&
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
        extendedKeyUsage=codeSigning >"$ca/signer.ext" &&
    openssl x509 -req -in "$ca/signer.csr" -CA "$ca/ca.pem" -CAkey "$ca/ca.key" -CAcreateserial \
        -days 2 -extfile "$ca/signer.ext" -out "$ca/signer.pem" &&
    cat "$ca/signer.pem" "$ca/ca.pem" >"$ca/chain.pem"
} >"$work/ca.log" 2>&1
check "a throw-away certificate authority" make_test_ca

# Only half of what signing needs: refused before anything is built.
half_refused() {
    ! VELK_SIGN_CERT=$ca/chain.pem timeout 60 "$dist" "$work/half" >"$work/refused.log" 2>&1 &&
        grep -q "needs both VELK_SIGN_CERT and VELK_SIGN_KEY" "$work/refused.log" &&
        test ! -e "$work/half"
}
check "refuses a certificate without its key, and makes nothing" half_refused

signed=$work/signed
signed_release() {
    VELK_SIGN_CERT=$ca/chain.pem VELK_SIGN_KEY=$ca/signer.key make_release "$signed"
}
check "makes a signed release" signed_release
check "says that it signed" grep -q "^signed with $ca/chain.pem" "$work/dist.log"
check "the signed release holds the same files, and nothing else" \
    test "$(release_files "$signed")" = "$expected"
check "SHA256SUMS lists the signed files, and they match" sums_match "$signed"

verifies() { # FILE: signed, by a certificate of the test authority
    timeout 60 osslsigncode verify -CAfile "$ca/ca.pem" -in "$1" >"$work/verify.log" 2>&1 &&
        grep -q "^Succeeded" "$work/verify.log"
}
for file in x64/Velk.scr x86/Velk.scr "$msi64" "$msi32"; do
    check "$file verifies against the test authority" verifies "$signed/$file"
done

# Changed after signing: a byte of the program's code, a property of the
# package.
cp "$signed/x64/Velk.scr" "$work/changed.scr"
byte=$(od -An -tu1 -j4096 -N1 "$work/changed.scr")
printf "\\$(printf %o $(((byte + 1) % 256)))" | dd of="$work/changed.scr" bs=1 seek=4096 conv=notrunc 2>/dev/null
check "(the changed copy differs)" not cmp -s "$signed/x64/Velk.scr" "$work/changed.scr"
check "a Velk.scr changed after signing fails verification" not verifies "$work/changed.scr"
cp "$signed/$msi64" "$work/changed.msi"
msibuild "$work/changed.msi" -q "UPDATE \`Property\` SET \`Value\` = 'https://elsewhere.example' WHERE \`Property\` = 'ARPHELPLINK'"
check "a package changed after signing fails verification" not verifies "$work/changed.msi"

# Without its signature, each Velk.scr is the build's, byte for byte.
for arch in x64 x86; do
    if [ $arch = x64 ]; then built=${files64[0]}; else built=${files32[0]}; fi
    timeout 60 osslsigncode remove-signature -in "$signed/$arch/Velk.scr" -out "$work/unsigned-$arch.scr" >/dev/null 2>&1
    check "$arch: Velk.scr without its signature is the build's bytes" cmp -s "$built" "$work/unsigned-$arch.scr"
done
# Each package carries its signed Velk.scr, and without its signature holds
# what the build's script makes around that file. (osslsigncode lays the
# package's compound file out anew, so the contents are compared.)
for arch in x64 x86; do
    if [ $arch = x64 ]; then msi=$msi64 script=${files64[2]}; else msi=$msi32 script=${files32[2]}; fi
    mkdir -p "$work/files-$arch"
    (cd "$work/files-$arch" && msiextract "$signed/$msi" >/dev/null)
    check "$arch: the package carries the signed Velk.scr" \
        cmp -s "$signed/$arch/Velk.scr" "$(find "$work/files-$arch" -name Velk.scr | head -1)"
    timeout 60 osslsigncode remove-signature -in "$signed/$msi" -out "$work/unsigned-$arch.msi" >/dev/null 2>&1
    cmake -D "SAVER=$signed/$arch/Velk.scr" -D "OUTPUT=$work/around-signed-$arch.msi" \
        -D "WORK_DIR=$work/make-$arch" -P "$script" >/dev/null
    dump_package "$work/unsigned-$arch.msi" "$work/dump-unsigned-$arch"
    dump_package "$work/around-signed-$arch.msi" "$work/dump-around-$arch"
    check "$arch: the package without its signature holds what the build makes" \
        diff -r "$work/dump-unsigned-$arch" "$work/dump-around-$arch"
done

checks_summary "release folder"
