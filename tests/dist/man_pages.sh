#!/usr/bin/env bash
# Checks the manual pages against groff and against the tool. groff must find nothing to warn about in any page.
# The tool's page must describe every command, option and exit status that the tool's own --help lists, and
# nothing the tool lacks: the help is read from the built tool, so the page and the tool cannot drift apart.
# The page keeps a subsection for each command in COMMANDS, the tool's own options in OPTIONS, and one entry a
# status in EXIT STATUS.
#   man_pages.sh TOOL TOOL_PAGE [OTHER_PAGE...]
set -euo pipefail

tool=$1
page=$2
command -v groff >/dev/null || {
    echo "groff is not installed"
    exit 77
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for file in "${@:2}"; do
    warnings=$(groff -ww -z -man "$file" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $(basename "$file"): $warnings"
done

# The page as plain text on lines too long to wrap, each line tagged with its section and subsection.
tagged=$(groff -man -Tascii -rLL=5000n -P-c -P-b -P-u "$page" | awk -v OFS='\t' '
    /^[^ ]/ { section = $0; subsection = ""; next }
    /^   [^ ]/ { subsection = $1; next }
    NF { print section, subsection, $0 }')

# The lines of one section of the page, or of one subsection.
pageText() {
    awk -F'\t' -v section="$1" -v subsection="${2-}" \
        '$1 == section && (subsection == "" || $2 == subsection) { print $3 }' <<<"$tagged"
}

# The lines that follow "HEADING:" in a help text, up to the next blank line.
helpSection() {
    awk -v heading="$2:" '$0 == heading { inside = 1; next } inside && !NF { exit } inside' <<<"$1"
}

# The options of a help text's Options section: the names in its left column ("-m, --message <TEXT>").
helpOptions() {
    helpSection "$1" Options | sed -nE 's/^ +(-[^ ].*)/\1/p' | awk -F'  ' '{ print $1 }' | optionNames
}

# Every option name in the text read: "-m" or "--message-file", not the dash of "UTF-8" or a lone "-".
optionNames() {
    grep -oE -- '(^|[^[:alnum:]-])--?[[:alnum:]][[:alnum:]-]*' | sed -E 's/^[^-]*//' | sort -u || true
}

# Names in the first list that the second lacks.
missingFrom() {
    comm -23 <(sort -u <<<"$1" | sed '/^$/d') <(sort -u <<<"$2")
}

compare() {
    local what=$1 help=$2 described=$3 name
    for name in $(missingFrom "$help" "$described"); do
        fail "$what: the tool has $name, the page does not describe it"
    done
    for name in $(missingFrom "$described" "$help"); do
        fail "$what: the page describes $name, the tool has no such thing"
    done
}

toolHelp=$("$tool" --help)
toolOptions=$(helpOptions "$toolHelp")

commands=$(helpSection "$toolHelp" Commands | awk '{ print $1 }')
compare "commands" "$commands" "$(awk -F'\t' '$1 == "COMMANDS" { print $2 }' <<<"$tagged")"
[ -n "$commands" ] || fail "the tool's --help lists no commands"

for command in $commands; do
    # Every command takes the tool's own --help too; OPTIONS describes it once for all.
    commandOptions=$(comm -23 <(helpOptions "$("$tool" "$command" --help)") <(echo "$toolOptions"))
    compare "$command" "$commandOptions" "$(pageText COMMANDS "$command" | optionNames)"
done

compare "options" "$toolOptions" "$(pageText OPTIONS | optionNames)"

compare "exit statuses" "$(helpSection "$toolHelp" 'Exit status' | awk '$1 ~ /^[0-9]+$/ { print $1 }')" \
    "$(pageText 'EXIT STATUS' | awk '$1 ~ /^[0-9]+$/ { print $1 }')"

[ "$failures" -eq 0 ] && echo "The pages agree with groff and with the tool"
exit $((failures > 0))
