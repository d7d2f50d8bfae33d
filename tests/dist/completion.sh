#!/usr/bin/env bash
# Completes a few command lines of the tool with its bash completion, as bash-completion would, and checks the
# offers: commands, each command's options, file names only where the value is a file.
#   completion.sh TOOL COMPLETION_FILE
set -uo pipefail

tool=$1
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || {
    echo "bash-completion is not installed"
    exit 77
}
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$2"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/notes.txt" "$folder/other.md"

failures=0
# Completes the words after the tool, the last one being completed, and compares the offers with the expected.
expectOffers() {
    local expected=$1
    shift
    COMP_WORDS=("$tool" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _hushlattice_cli
    local offered="${COMPREPLY[*]}"
    if [ "$offered" != "$expected" ]; then
        echo "FAIL: '$*' offers '$offered', expected '$expected'"
        failures=$((failures + 1))
    fi
}

expectOffers "add" a
expectOffers "--force" view --f
expectOffers "repair remove" re
expectOffers "--no-repair" info --no
expectOffers "$folder/notes.txt" repair -o "$folder/no"
expectOffers "--message-file" add --message-f
expectOffers "" add -m ""
expectOffers "$folder/notes.txt" add --message-file "$folder/no"
expectOffers "$folder/notes.txt" remove --output="$folder/no"
expectOffers "$folder/notes.txt" info "$folder/no"
expectOffers "" nosuchcommand --

exit $((failures > 0))
