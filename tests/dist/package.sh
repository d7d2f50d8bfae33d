#!/usr/bin/env bash
# Builds the Debian packages from the build folder with cpack, then checks them as a user meets them: each one's
# control fields and dependencies, its file list against the expected one, lintian's verdict, the programs unpacked
# from them, which must find every library and run, and installing and removing them with dpkg. The tool's package
# must stand alone, without the windows' libraries, and the engine's development package alone too.
#   package.sh CPACK BUILD_DIR VERSION FILE_LISTS_DIR COVER_TEXT SANITIZED
# (FILE_LISTS_DIR holds PACKAGE.files for each; SANITIZED is ON for a build with the sanitizers, whose runtimes the
# tool then needs besides)
set -euo pipefail

cpack=$1
build=$2
version=$3
lists=$4
cover=$5
sanitized=${6:-OFF}
for tool in dpkg-deb lintian appstreamcli; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done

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

architecture=$(dpkg --print-architecture)
root=$work/root
# A package's expected files; @MULTIARCH@ stands for the folder of this architecture's libraries.
expected_files() {
    sed "s|@MULTIARCH@|$(dpkg-architecture -qDEB_HOST_MULTIARCH)|" "$lists/$1.files"
}
# Checks one package's name, version, maintainer and files, and unpacks it into root, where the packages together
# stand as installed.
check_package() {
    local package=$1
    local deb=$work/out/${package}_${version}_$architecture.deb
    if [ ! -f "$deb" ]; then
        fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
        return
    fi
    [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "$(basename "$deb") is not named $package"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$package's version is not $version"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "$package names no maintainer"
    # Files and links, directories left out; CMake names its package's targets file after the build type.
    local files difference
    files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' |
        sed 's|^\./|/|; s|Targets-[a-z]*\.cmake$|Targets-*.cmake|' | sort)
    difference=$(diff <(expected_files "$package" | sort) <(echo "$files")) ||
        fail "$package's file list differs (< expected, > packaged):
$difference"
    dpkg-deb -x "$deb" "$root"
}

check_package hushlattice-cli
check_package hushlattice
check_package libhushlattice-dev
[ "$failures" -eq 0 ] || exit 1

# dpkg-shlibdeps found the libraries that each package's programs link; a tool linked whole links none.
tool_depends=$(dpkg-deb -f "$work/out/hushlattice-cli_${version}_$architecture.deb" Depends)
if ldd "$root/usr/bin/hushlattice-cli" | grep -q 'statically linked'; then
    [ -z "$tool_depends" ] || fail "the tool is linked whole, yet its package depends on: $tool_depends"
    # Its package names the source packages of the libsodium and C library inside it, as dpkg knows them now.
    built_using=$(dpkg-deb -f "$work/out/hushlattice-cli_${version}_$architecture.deb" Built-Using)
    for package in libsodium-dev libc6-dev; do
        source=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$package")
        [[ ", $built_using, " == *", $source, "* ]] || fail "the tool's Built-Using lacks $source: $built_using"
        source=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")
        "$root/usr/bin/hushlattice-cli" --version | grep -qF "(Debian source $source)" ||
            fail "the tool's --version does not name $source"
    done
else
    [[ $tool_depends == *libsodium* ]] || fail "the tool's package lacks libsodium: $tool_depends"
fi
# The tool needs the C library, the C++ runtime and libsodium, and nothing of a desktop.
allowed='libc6|libgcc-s1|libstdc\+\+6|libsodium[0-9a-z.-]*'
[ "$sanitized" = ON ] && allowed+='|libasan[0-9]*|libubsan[0-9]*'
for dependency in $(echo "$tool_depends" | tr ',|' '\n\n' | awk '{ print $1 }'); do
    [[ $dependency =~ ^($allowed)$ ]] || fail "the tool's package depends on $dependency: $tool_depends"
done
depends=$(dpkg-deb -f "$work/out/hushlattice_${version}_$architecture.deb" Depends)
[[ $depends == *"hushlattice-cli (= $version)"* ]] || fail "the windows' package does not depend on the tool: $depends"
[[ $depends == *libqt6widgets6* ]] || fail "the windows' package lacks the Qt libraries: $depends"

for program in usr/bin/hushlattice-cli usr/libexec/hushlattice/hushlattice; do
    missing=$(ldd "$root/$program" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$program lacks libraries: $missing"
done
bash "$(dirname "$0")/hardening.sh" "$sanitized" "$root/usr/bin/hushlattice-cli" \
    "$root/usr/libexec/hushlattice/hushlattice" || fail "the installed programs lack hardening"
[ "$(readlink -f "$root/usr/bin/hushlattice")" = "$root/usr/libexec/hushlattice/hushlattice" ] ||
    fail "usr/bin/hushlattice does not lead to the program"

tool=$root/usr/bin/hushlattice-cli
[ "$("$tool" --version | head -n 1)" = "hushlattice-cli $version" ] ||
    fail "the tool's --version does not say $version"
"$tool" add -m "Meet at seven" -o "$work/hidden.txt" "$cover" || fail "the tool could not hide a message"
[ "$("$tool" view "$work/hidden.txt")" = "Meet at seven" ] || fail "the tool did not read the message back"

# The window program keeps running until it is closed; one that still runs after two seconds has started.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/hushlattice" >"$work/program.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the program ended with status $status: $(cat "$work/program.log")"

# The desktop program's AppStream metadata, as software centres read it.
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli finds fault with the metadata: $(cat "$work/appstream.log")"

lintian --fail-on error,warning "$work"/out/*.deb >"$work/lintian.log" 2>&1 ||
    fail "lintian finds fault with the packages: $(cat "$work/lintian.log")"

# Installed by dpkg and removed again, into a folder of their own with a copy of the machine's package database, so
# that the machine's own libraries satisfy the dependencies and the machine stays as it was. The development
# package goes in alone, then the two programs' packages together.
if [ "$(id -u)" -eq 0 ]; then
    admin=$work/dpkg
    instdir=$work/installed
    cp -a /var/lib/dpkg "$admin"
    mkdir -p "$instdir"
    dpkg_into() { dpkg --admindir="$admin" --instdir="$instdir" --no-triggers --log="$work/dpkg-actions.log" "$@"; }
    install_and_remove() {
        dpkg_into -i "$@" >"$work/dpkg.log" 2>&1 || fail "dpkg could not install $*: $(cat "$work/dpkg.log")"
        local deb package packages=() file
        for deb in "$@"; do
            package=$(dpkg-deb -f "$deb" Package)
            packages+=("$package")
            [ "$(dpkg-query --admindir="$admin" -W -f='${Status}' "$package")" = "install ok installed" ] ||
                fail "$package is not installed"
            while read -r file; do
                compgen -G "$instdir$file" >/dev/null || fail "$package did not install $file"
            done < <(expected_files "$package")
        done
        dpkg_into --purge "${packages[@]}" >"$work/dpkg.log" 2>&1 ||
            fail "dpkg could not remove ${packages[*]}: $(cat "$work/dpkg.log")"
        local left
        left=$(find "$instdir" ! -type d)
        [ -z "$left" ] || fail "removing $* left: $left"
    }
    install_and_remove "$work/out/libhushlattice-dev_${version}_$architecture.deb"
    install_and_remove "$work/out/hushlattice-cli_${version}_$architecture.deb" \
        "$work/out/hushlattice_${version}_$architecture.deb"
else
    echo "Not root: the packages are not installed with dpkg"
fi

exit $((failures > 0))
