#!/usr/bin/env bash
# Installs the engine's library alone (the dev component) into a staging folder, as DESTDIR does for a package,
# then builds the example against that installation as another project would: once with CMake's find_package and
# once with a single compile line from pkg-config. Neither build may see the source or build tree's headers.
#   library.sh CMAKE BUILD_DIR EXAMPLES_DIR CXX SOURCE_DIR SANITIZED
# (SANITIZED is ON for a build with the sanitizers, whose engine needs their runtimes linked in)
set -euo pipefail

cmake=$1
build=$2
examples=$3
cxx=$4
source=$5
linking=()
[ "${6:-OFF}" = ON ] && linking=(-fsanitize=address,undefined)
command -v pkg-config >/dev/null || {
    echo "pkg-config is not installed"
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
prefix=/opt/hushlattice

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR=$stage "$cmake" --install "$build" --component dev --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }

# With find_package, in a build folder of its own.
"$cmake" -S "$examples" -B "$work/example" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$stage$prefix" -DCMAKE_EXE_LINKER_FLAGS="${linking[*]}" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$work/example" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
if grep -E -- "(-I|-isystem ?)$source" "$work/example/compile_commands.json"; then
    fail "the example's include path reaches into $source"
fi
output=$("$work/example/hide_and_read") || fail "the example built with find_package failed: $output"
[[ $output == "Read back the message hidden in "*" bytes." ]] || fail "the example said: $output"

# With pkg-config, on one compile line; the sysroot puts the staging folder before the installed paths.
flags=$(PKG_CONFIG_PATH=$(dirname "$(find "$stage" -name hushlattice.pc)") PKG_CONFIG_SYSROOT_DIR=$stage \
    pkg-config --cflags --libs hushlattice) || fail "pkg-config does not know hushlattice"
[[ $flags == *"-I$stage$prefix/"* ]] || fail "pkg-config's flags do not lead to the installed headers: $flags"
# shellcheck disable=SC2086 # the flags are separate words
"$cxx" -std=c++20 "$examples/HideAndRead.cpp" $flags "${linking[@]}" -o "$work/pkg-config-example" ||
    fail "the example did not build with pkg-config's flags: $flags"
output=$("$work/pkg-config-example") || fail "the example built with pkg-config failed: $output"
[[ $output == "Read back the message hidden in "*" bytes." ]] || fail "the example said: $output"

exit $((failures > 0))
