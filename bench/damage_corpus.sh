#!/usr/bin/env bash
# Runs the damage corpus (bench/damage_corpus.cpp) over prose of 8, 32 and 128 KiB and prints its table.
# Usage: bench/damage_corpus.sh [path to damage_corpus [--only CLASS]]   (default: the release build, every class)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. bench/prose.sh

corpus=${1:-build/release/bench/damage_corpus}
shift $(($# > 0 ? 1 : 0))
[ -x "$corpus" ] || die "no $corpus: build the release preset's damage_corpus target first"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kib in 8 32 128; do
    generate_prose $((kib * 1024)) "$work/prose-$kib.txt"
done
"$corpus" "$@" "$work"/prose-*.txt
