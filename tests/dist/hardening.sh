#!/usr/bin/env bash
# Checks that programs carry the hardening Debian expects of a package: placed at a random address (PIE), a GOT
# made read-only after relocations resolved at start (RELRO and BIND_NOW), and, in the project's own functions,
# stack canaries, checked string and memory calls (FORTIFY) and landing pads for indirect branches (CET's IBT).
# The C library, libsodium and Qt come hardened or not as Debian built them: only our functions are judged.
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

# The project's functions in the program, each as one line of its disassembly: the name, then its instructions.
own_functions() {
    objdump -d -C --no-show-raw-insn "$1" | awk '
        /^[0-9a-f]+ <.*>:$/ { if (name != "") print name "\t" body; name = $0; body = ""; next }
        name != "" && /^ +[0-9a-f]+:/ { sub(/^ +[0-9a-f]+:[ \t]*/, ""); body = body ";" $0 }
        END { if (name != "") print name "\t" body }' | awk -F '\t' '$1 ~ /hushlattice::/' || true
}

for program in "$@"; do
    name=$(basename "$program")
    readelf -hW "$program" | grep -q 'Type: *DYN' || fail "$name is not a position-independent executable"
    readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name has no RELRO segment"
    readelf -dW "$program" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "$name does not bind its symbols at start"
    functions=$(own_functions "$program")
    [ -n "$functions" ] || {
        fail "$name has none of the project's functions to judge (stripped?)"
        continue
    }
    grep -q '%fs:0x28' <<<"$functions" || fail "none of $name's own functions checks a stack canary"
    grep -Pq '\t;endbr64' <<<"$functions" || fail "none of $name's own functions starts with a branch landing pad"
    if [ "$sanitized" != ON ]; then
        grep -Eq 'call[^;]*<__[a-z0-9_]+_chk' <<<"$functions" || fail "none of $name's own functions uses a checked call"
    fi
done

exit $((failures > 0))
