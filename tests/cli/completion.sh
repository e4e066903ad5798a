#!/usr/bin/env bash
# The bash completion of orvoctl against the program's own help: every command's options, as
# `orvoctl help COMMAND` lists them, are offered after that command and nothing else is;
# the manual page names every one of them.
#   completion.sh COMPLETION_FILE ORVOCTL MANUAL_PAGE
set -u
completion=$1 orvoctl=$2 manual=$3

# The two helpers of the bash-completion package the script uses, reduced to what it needs.
_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY+=($(compgen -f -- "$cur")); }
compopt() { :; }
# shellcheck source=/dev/null
source "$completion"

offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _orvoctl
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect "WHAT" "EXPECTED LINES" "ACTUAL LINES"
    [[ $2 == "$3" ]] || fail "$1: expected [$(echo $2)], offered [$(echo $3)]"
}

manual_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$manual")
for command in list show set reboot default apply history; do
    helped=$("$orvoctl" help "$command" | sed -nE 's/^  (-[a-z], )?(--[a-z0-9-]+).*/\2/p' | sort -u)
    [[ -n $helped ]] || fail "orvoctl help $command lists no option"
    expect "options after $command" "$helped" "$(offered orvoctl "$command" --)"
    for option in $helped; do
        grep -q -- "$option" <<<"$manual_text" || fail "the manual page does not name $option"
    done
    [[ $("$orvoctl" "$command" --help) == "$("$orvoctl" help "$command")" ]] ||
        fail "orvoctl $command --help differs from orvoctl help $command"
    grep -q -- "^\.SS $command\b" "$manual" || fail "the manual page has no section for $command"
done

expect "commands" "$(printf '%s\n' apply default help history list reboot set show)" "$(offered orvoctl '')"
expect "commands after help" "$(printf '%s\n' set show)" "$(offered orvoctl help s)"
expect "options before a command" "$(printf '%s\n' --help --interface --quiet --timeout --verbose --version)" \
    "$(offered orvoctl --)"
expect "fields" "$(printf '%s\n' mac mask mode model)" "$(offered orvoctl list --fields m)"
expect "second field" "$(printf '%s\n' mac,ip)" "$(offered orvoctl list --fields mac,i)"
expect "standard input for apply" "-" "$(cd / && offered orvoctl apply '' | grep -x -- -)"
expect "no command yet after an option's value" "$(printf '%s\n' apply default help history list reboot set show)" \
    "$(offered orvoctl --interface eth0 '')"

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "completion: all checks passed"
