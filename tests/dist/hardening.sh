#!/usr/bin/env bash
# Checks that programs carry the hardening Debian expects of a package: placed at a random address (PIE), a GOT
# made read-only after relocations resolved at start (RELRO and BIND_NOW), and, in the project's own functions,
# stack canaries, checked string and memory calls (FORTIFY) and landing pads for indirect branches (CET's IBT).
# The C library, libsodium and Qt come hardened or not as Debian built them: only our functions are judged, in a
# program that still has its symbols.
#   hardening.sh SANITIZED PROGRAM...
# (SANITIZED is ON for a build with the sanitizers, which replace the checked calls with their own)
set -euo pipefail

sanitized=$1
shift
for tool in readelf objdump; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What the project's functions in the program do, counted in one pass over its disassembly: how many there are,
# how many load the stack canary, start with a landing pad, and call a checked string or memory function.
own_functions() {
    objdump -d -C --no-show-raw-insn "$1" | awk '
        /^[0-9a-f]+ <.*>:$/ { own = $0 ~ /hushlattice::/; first = 1; functions += own; next }
        !own || !/^ +[0-9a-f]+:/ { next }
        first { endbr += /endbr64/; first = 0 }
        /%fs:0x28/ && !canaried[functions]++ { canary++ }
        /call.*<__[a-z0-9_]+_chk/ && !/__stack_chk_fail/ && !checked[functions]++ { chk++ }
        END { printf "%d %d %d %d\n", functions, canary, endbr, chk }'
}

for program in "$@"; do
    name=$(basename "$program")
    readelf -hW "$program" | grep -q 'Type: *DYN' || fail "$name is not a position-independent executable"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name has no RELRO segment"
    readelf -dW "$program" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "$name does not bind its symbols at start"
    # A packaged program is stripped: its functions are judged where it is built.
    readelf -SW "$program" | grep -q '\.symtab' || continue
    read -r functions canary endbr checked < <(own_functions "$program")
    [ "$functions" -gt 0 ] || fail "$name has none of the project's functions to judge"
    [ "$canary" -gt 0 ] || fail "none of $name's own functions checks a stack canary"
    [ "$endbr" -gt 0 ] || fail "none of $name's own functions starts with a branch landing pad"
    if [ "$sanitized" != ON ]; then
        [ "$checked" -gt 0 ] || fail "none of $name's own functions uses a checked call"
    fi
done

exit $((failures > 0))
