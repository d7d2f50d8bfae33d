#!/usr/bin/env bash
# Throughput and peak memory of hushlattice-cli's add and view on generated prose of 1, 16 and 64 MiB, beside
# stegsnow (a whitespace tool that hides data at line ends) on the same texts when it is installed.
# Usage: bench/cli_throughput.sh [path to hushlattice-cli]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

install_packages time
tool=${1:-build/release/cli/hushlattice-cli}
[ -x "$tool" ] || die "no $tool: build the release preset first (scripts/run)"
peer=$(command -v stegsnow || true)
message="Meet me by the old mill at seven, and bring the map."
runs=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prose of the given size in MiB from a fixed seed: sentences of common words, lines of about 70 characters,
# LF line breaks and a blank line between paragraphs.
generate_prose() {
    awk -v bytes=$(($1 * 1024 * 1024)) 'BEGIN {
        srand(20240607)
        n = split("the a of and to in that it was he for on are as with his they at be this from have or by " \
                  "one had not but what all were when we there can an your which their said if do will each " \
                  "about how up out them then she many some so these would other into has more her two like him " \
                  "see time could no make than first been its who now people my made over did down only way " \
                  "find use may water long little very after words called just where most know river garden " \
                  "morning letter window quiet evening harbour lantern meadow", word, " ")
        written = 0; line = ""; sentence = 0
        while (written < bytes) {
            w = word[int(rand() * n) + 1]
            if (sentence == 0) w = toupper(substr(w, 1, 1)) substr(w, 2)
            sentence++
            if (sentence > 6 && rand() < 0.2) { w = w "."; sentence = 0 }
            if (length(line) + length(w) + 1 > 70) {
                print line; written += length(line) + 1; line = ""
                if (rand() < 0.1) { print ""; written++ }
            }
            line = (line == "" ? w : line " " w)
        }
        print line "."
    }' >"$2"
}

# Runs a command $runs times and prints the best wall time in seconds and the largest peak memory in KiB.
measure() {
    local best="" peak=0 run seconds kib
    for ((run = 0; run < runs; run++)); do
        /usr/bin/time -v -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" ||
            die "$* failed: $(cat "$work/stderr")"
        seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0
                                for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time")
        kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
        [ "$kib" -gt "$peak" ] && peak=$kib
    done
    echo "$best $peak"
}

rate() { awk -v mib="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", mib * 1.048576 / s; else print "inf" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", b / a; else print "-" }'; }

printf '%-5s %-5s %8s %7s %10s %8s %12s %8s\n' MiB step seconds MB/s "peak MiB" "x input" "peer MB/s" "vs peer"
declare -A elapsed
for mib in 1 16 64; do
    text="$work/prose-$mib.txt"
    generate_prose "$mib" "$text"
    read -r add_s add_kib < <(measure "$tool" add -m "$message" -o "$work/hidden.txt" "$text")
    "$tool" view "$work/hidden.txt" | grep -qxF "$message" || die "view did not give the message back"
    read -r view_s view_kib < <(measure "$tool" view "$work/hidden.txt")
    peer_add_s="" peer_view_s=""
    if [ -n "$peer" ]; then
        read -r peer_add_s _ < <(measure "$peer" -m "$message" "$text" "$work/peer.txt")
        read -r peer_view_s _ < <(measure "$peer" "$work/peer.txt")
    fi
    for step in add view; do
        s_var=${step}_s kib_var=${step}_kib peer_var=peer_${step}_s
        s=${!s_var} kib=${!kib_var} peer_s=${!peer_var}
        elapsed[$step$mib]=$s
        printf '%-5s %-5s %8s %7s %10.1f %8.2f %12s %8s\n' "$mib" "$step" "$s" "$(rate "$mib" "$s")" \
            "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$(awk -v k="$kib" -v m="$mib" 'BEGIN { print k / 1024 / m }')" \
            "${peer_s:+$(rate "$mib" "$peer_s")}" "${peer_s:+$(ratio "$s" "$peer_s")}"
    done
done
echo
echo "Growth from 16 to 64 MiB (4 is linear): add $(ratio "${elapsed[add16]}" "${elapsed[add64]}")," \
    "view $(ratio "${elapsed[view16]}" "${elapsed[view64]}")"
echo "vs peer: the peer's time over ours (above 1: hushlattice-cli is faster); MB/s are 10^6 bytes a second."
