#!/usr/bin/env bash
# The transit corpus (bench/transit_corpus.py): messages of 10, 58 and 201 characters hidden, plain and protected,
# in prose of 3, 12 and 40 KB and in the licence texts of /usr/share/common-licenses (indented, short lines), sent
# through the routes a text takes between two people, and read back. Prints per route and kind how many readings
# were exact, repaired, refused (exit 4, or 5 for a protected message that did not open), no message (exit 1) or
# wrong (exit 0 with another message), and the load before and after. docs/development.md describes each route.
# Usage: bench/transit_corpus.sh [path to hushlattice-cli] [--quick] [--only ROUTE] [--keep FOLDER]
#   (default: the release build; ROUTE one of paste greeting fold flowed fmt indented damage controls; FOLDER gets a
#   copy of every text that read as a wrong message)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. bench/prose.sh

tool=build/release/cli/hushlattice-cli
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    tool=$1
    shift
fi
tool=$(realpath -m "$tool")
[ -x "$tool" ] || die "no $tool: build the release preset's hushlattice-cli target first"
quick=
only=()
keep=()
while [ $# -gt 0 ]; do
    case $1 in
    --quick) quick=--quick ;;
    --only)
        [ $# -gt 1 ] || die "--only needs a route"
        only=(--only "$2")
        shift
        ;;
    --keep)
        [ $# -gt 1 ] || die "--keep needs a folder"
        keep=(--keep "$(realpath -m "$2")")
        shift
        ;;
    *) die "unknown argument $1" ;;
    esac
    shift
done
for program in python3 fold fmt sed iconv; do
    command -v "$program" >/dev/null || die "$program is missing"
done
if [ ${#only[@]} -eq 0 ] || [ "${only[1]}" = paste ]; then
    command -v node >/dev/null || die "node is missing (the paste route drives Chromium from it): install nodejs"
    browser=${CHROMIUM:-/usr/bin/chromium}
    [ -x "$browser" ] || die "no $browser (the paste route's browser): install chromium, or name one in CHROMIUM"
    [ -d web/node_modules/playwright-core ] || die "no playwright-core: run npm ci --prefix web"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(3 12 40)
licences=(Apache-2.0 Artistic BSD CC0-1.0 GFDL-1.3 GPL-2 GPL-3 LGPL-2.1 LGPL-3 MPL-2.0)
if [ -n "$quick" ]; then
    sizes=(3 40)
    licences=(Apache-2.0 BSD GPL-3)
fi
prose=()
for kb in "${sizes[@]}"; do
    generate_prose $((kb * 1000)) "$work/prose-${kb}KB"
    prose+=("$work/prose-${kb}KB")
done
licence_files=()
for name in "${licences[@]}"; do
    licence_files+=("/usr/share/common-licenses/$name")
    [ -r "${licence_files[-1]}" ] || die "no ${licence_files[-1]}: the corpus takes the licence texts of base-files"
done

echo "tool: $tool"
echo "load before: $(uptime)"
python3 -u bench/transit_corpus.py --tool "$tool" --work "$work" $quick "${only[@]}" "${keep[@]}" "${prose[@]}" \
    --licences "${licence_files[@]}"
echo "load after: $(uptime)"
