#!/usr/bin/env bash
# hushlattice-cli's add and view against stegsnow (a whitespace tool that hides data at line ends) on the same
# generated prose, whole-process, in one run: on 4 KiB, where starting the process is most of the time, and on
# 16 MiB, where reading and writing the text is. Runs interleave, ours then stegsnow's, round after round, so
# that whatever else loads the machine weighs on both alike. Prints each median, stegsnow's over ours (above 1:
# hushlattice-cli is faster), the median processor time (user and system) of each, which the load sways less, the
# peak memory of one more run of each, and the load average before and after.
# Usage: bench/cli_against_stegsnow.sh [path to hushlattice-cli] [rounds]   (default: the release build, 21)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. bench/prose.sh

install_packages time stegsnow
tool=$(realpath "${1:-build/release/cli/hushlattice-cli}")
[ -x "$tool" ] || die "no $tool: build the release preset first (scripts/run)"
rounds=${2:-21}
peer=$(command -v stegsnow)
message="Meet me by the old mill at seven, and bring the map."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The largest peak memory in KiB of a command, its output to a file.
peak_kib() {
    /usr/bin/time -f %M -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" || die "$* failed: $(cat "$work/stderr")"
    tail -n 1 "$work/time"
}

ratio() { awk -v ours="$1" -v peer="$2" 'BEGIN { printf "%.2f", peer / ours }'; }
milliseconds() { awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'; }
mebibytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   rounds: $rounds   $(nproc) cores"
printf '%-7s %-5s %9s %9s %7s %9s %9s %7s %9s %9s\n' size command "ours ms" "peer ms" "x peer" "ours cpu" "peer cpu" \
    "x peer" "ours MiB" "peer MiB"
for size in 4K 16M; do
    text="$work/prose-$size.txt"
    generate_prose "$(numfmt --from=iec "$size")" "$text"
    # The peer reads its own writing, and we ours: both hide the same message in the same text.
    "$tool" add -m "$message" -o "$work/hidden.txt" "$text"
    "$tool" view "$work/hidden.txt" | grep -qxF "$message" || die "view did not give the message back"
    "$peer" -C -Q -m "$message" "$text" "$work/peer.txt"
    [ "$("$peer" -C -Q "$work/peer.txt")" = "$message" ] || die "stegsnow did not give the message back"
    for command in view add; do
        if [ "$command" = add ]; then
            ours=("$tool" add -m "$message" "$text")
            theirs=("$peer" -C -Q -m "$message" "$text")
        else
            ours=("$tool" view "$work/hidden.txt")
            theirs=("$peer" -C -Q "$work/peer.txt")
        fi
        { read -r ours_s ours_cpu && read -r peer_s peer_cpu; } < <(bench/interleaved_runs.py "$rounds" "$work/out" -- \
            "${ours[@]}" -- "${theirs[@]}")
        printf '%-7s %-5s %9s %9s %7s %9s %9s %7s %9s %9s\n' "$size" "$command" "$(milliseconds "$ours_s")" \
            "$(milliseconds "$peer_s")" "$(ratio "$ours_s" "$peer_s")" "$(milliseconds "$ours_cpu")" \
            "$(milliseconds "$peer_cpu")" "$(ratio "$ours_cpu" "$peer_cpu")" "$(mebibytes "$(peak_kib "${ours[@]}")")" \
            "$(mebibytes "$(peak_kib "${theirs[@]}")")"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "x peer: stegsnow's median time over ours (above 1: hushlattice-cli is faster), wall and processor. Targets: 4K"
echo "at least 0.83 (ours at most 1.2 times stegsnow's), 16M at least 2, and ours under 32 MiB; ms are milliseconds."
