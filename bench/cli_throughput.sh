#!/usr/bin/env bash
# Throughput and peak memory of every hushlattice-cli command on generated prose of 16 and 64 MiB, beside stegsnow
# (a whitespace tool that hides data at line ends and streams its input) on the same texts in the same run: add
# against stegsnow hiding the same short message, view, info, capacity and remove against stegsnow extracting it.
# Then the peak memory of add and view with a short message on 16 MiB and 1 GiB, from a file and from a pipe.
# Usage: bench/cli_throughput.sh [path to hushlattice-cli]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. bench/prose.sh

install_packages time
tool=${1:-build/release/cli/hushlattice-cli}
[ -x "$tool" ] || die "no $tool: build the release preset first (scripts/run)"
peer=$(command -v stegsnow || true)
message="Meet me by the old mill at seven, and bring the map."
runs=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command $runs times and prints the best wall time in seconds (to the microsecond) and the largest peak
# memory in KiB. The command's standard output goes to a file, as a script's would, and as the peer writes its
# output: add and remove write there rather than with -o, whose safe replace waits for the disk (fsync).
measure() {
    local best="" peak=0 run start seconds kib
    for ((run = 0; run < runs; run++)); do
        start=$EPOCHREALTIME
        /usr/bin/time -f %M -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" ||
            die "$* failed: $(cat "$work/stderr")"
        seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')
        kib=$(tail -n 1 "$work/time")
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
        [ "$kib" -gt "$peak" ] && peak=$kib
    done
    echo "$best $peak"
}

rate() { awk -v mib="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", mib * 1.048576 / s; else print "inf" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", b / a; else print "-" }'; }
mebibytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-5s %-9s %8s %7s %9s %10s %10s\n' MiB command seconds MB/s "peak MiB" "peer MB/s" "x peer"
declare -A elapsed
for mib in 16 64; do
    text="$work/prose-$mib.txt"
    generate_prose $((mib * 1024 * 1024)) "$text"
    "$tool" add -m "$message" -o "$work/hidden.txt" "$text"
    "$tool" view "$work/hidden.txt" | grep -qxF "$message" || die "view did not give the message back"
    peer_add="" peer_view=""
    if [ -n "$peer" ]; then
        read -r peer_add _ < <(measure "$peer" -C -m "$message" "$text" "$work/peer.txt")
        read -r peer_view _ < <(measure "$peer" -C "$work/peer.txt")
    fi
    for command in add view info capacity remove; do
        peer_s=$peer_view
        case $command in
        add)
            read -r s kib < <(measure "$tool" add -m "$message" "$text")
            peer_s=$peer_add
            ;;
        remove) read -r s kib < <(measure "$tool" remove "$work/hidden.txt") ;;
        *) read -r s kib < <(measure "$tool" "$command" "$work/hidden.txt") ;;
        esac
        elapsed[$command$mib]=$s
        printf '%-5s %-9s %8s %7s %9s %10s %10s\n' "$mib" "$command" "$s" "$(rate "$mib" "$s")" "$(mebibytes "$kib")" \
            "${peer_s:+$(rate "$mib" "$peer_s")}" "${peer_s:+$(ratio "$s" "$peer_s")}"
    done
done
echo
printf 'Growth from 16 to 64 MiB (4 is linear):'
for command in add view info capacity remove; do
    printf ' %s %s' "$command" "$(ratio "${elapsed[${command}16]}" "${elapsed[${command}64]}")"
done
echo
echo "x peer: the peer's time over ours (above 1: hushlattice-cli is faster); add is set against the peer hiding the"
echo "same message, the reading commands against the peer extracting it; MB/s are 10^6 bytes a second."

# Peak memory with a short message, whatever the input: 16 MiB and 1 GiB, from a file and from a pipe.
echo
printf '%-6s %-9s %-5s %9s\n' size command from "peak MiB"
big="$work/prose-1024.txt"
for ((i = 0; i < 16; i++)); do cat "$work/prose-64.txt"; done >"$big"
"$tool" add -m "$message" -o "$work/hidden-big.txt" "$big"
for size in 16 1024; do
    text=$([ "$size" = 16 ] && echo "$work/prose-16.txt" || echo "$big")
    hidden=$([ "$size" = 16 ] && echo "$work/hidden.txt" || echo "$work/hidden-big.txt")
    [ "$size" = 16 ] && "$tool" add -m "$message" -o "$hidden" "$text"
    for command in add view; do
        args=(view)
        [ "$command" = add ] && args=(add -m "$message")
        input=$([ "$command" = add ] && echo "$text" || echo "$hidden")
        /usr/bin/time -f %M -o "$work/time" "$tool" "${args[@]}" "$input" >/dev/null
        printf '%-6s %-9s %-5s %9s\n' "${size}M" "$command" file "$(mebibytes "$(tail -n 1 "$work/time")")"
        /usr/bin/time -f %M -o "$work/time" bash -c 'cat "$1" | "$2" "${@:3}" >/dev/null' bash "$input" "$tool" "${args[@]}"
        printf '%-6s %-9s %-5s %9s\n' "${size}M" "$command" pipe "$(mebibytes "$(tail -n 1 "$work/time")")"
    done
done
