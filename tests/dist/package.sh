#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack, then checks it as a user meets it: its control
# fields, its file list against the expected one, and the programs unpacked from it, which must find every
# library and run.
#   package.sh CPACK BUILD_DIR VERSION EXPECTED_FILES COVER_TEXT
set -euo pipefail

cpack=$1
build=$2
version=$3
expected=$4
cover=$5
command -v dpkg-deb >/dev/null || {
    echo "dpkg-deb is not installed"
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack could not build the package"
    exit 1
}
deb=$work/out/hushlattice_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
    exit 1
}

[ "$(dpkg-deb -f "$deb" Package)" = hushlattice ] || fail "the package is not named hushlattice"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"
# dpkg-shlibdeps found the libraries that the programs link.
[[ $(dpkg-deb -f "$deb" Depends) == *libqt6widgets6* ]] ||
    fail "the dependencies lack the Qt libraries: $(dpkg-deb -f "$deb" Depends)"

# Files and links, directories left out.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort)
difference=$(diff <(sort "$expected") <(echo "$files")) || fail "the file list differs (< expected, > packaged):
$difference"

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in usr/bin/hushlattice-cli usr/libexec/hushlattice/hushlattice; do
    missing=$(ldd "$root/$program" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$program lacks libraries: $missing"
done
[ "$(readlink -f "$root/usr/bin/hushlattice")" = "$root/usr/libexec/hushlattice/hushlattice" ] ||
    fail "usr/bin/hushlattice does not lead to the program"

tool=$root/usr/bin/hushlattice-cli
[ "$("$tool" --version)" = "hushlattice-cli $version" ] || fail "the tool's --version does not say $version"
"$tool" add -m "Meet at seven" -o "$work/hidden.txt" "$cover" || fail "the tool could not hide a message"
[ "$("$tool" view "$work/hidden.txt")" = "Meet at seven" ] || fail "the tool did not read the message back"

# The window program keeps running until it is closed; one that still runs after two seconds has started.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/hushlattice" >"$work/program.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the program ended with status $status: $(cat "$work/program.log")"

exit $((failures > 0))
