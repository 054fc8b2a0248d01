#!/usr/bin/env bash
# The bash completion written from the program's help: verbs, sub-words and
# option values, and the project names of a real home quoted for the shell.
# Usage: completion_test.sh COMPLETION-FILE ZEPHLON-CLI
set -uo pipefail
completion=$1
cli=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for name in "My Shop" "Mine" "O'Neil \$5"; do
  "$cli" --home "$home" project new "$name" --url https://shop.example/ >/dev/null || exit 1
done

# shellcheck source=/dev/null
source "$completion"
failures=0
# expect "WANTED|REPLIES|" WORDS...: completes the last word
expect() {
  local wanted=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _zephlon
  local got
  got=$(printf '%s|' "${COMPREPLY[@]}")
  if [[ $got != "$wanted" ]]; then
    echo "FAIL: ${COMP_WORDS[*]}: got [$got], wanted [$wanted]"
    failures=$((failures + 1))
  fi
}

expect "projects|project|" zephlon pro
expect "My\\ Shop|Mine|" "$cli" --home "$home" spider M
expect "My\\ Shop|" "$cli" --home "$home" submit 'My\ S'
expect "\"My Shop\"|" "$cli" --home "$home" stats '"My'
expect "'O'\\''Neil \$5'|" "$cli" --home "$home" stats "'O"
expect "O\\'Neil\\ \\\$5|" "$cli" --home "$home" tasks add O
expect "new|show|set|engines|delete|" "$cli" --home "$home" project ''
expect "Mine|" "$cli" --home "$home" project delete Mi
expect "add|delete|clear|select|unselect|" "$cli" --home "$home" urls Mine ''
expect "lastsub|" "$cli" --home "$home" report Mine --kind l
expect "gsc|" "$cli" account remove g
expect "--max-links|" "$cli" spider Mine --max-l
# A name for a new project is not one of the old ones.
expect "|" "$cli" --home "$home" project new 'My\ S'
# Completing never makes a home.
expect "|" "$cli" --home "$home/none" spider ''
[[ -e $home/none ]] && { echo "FAIL: completion made a home"; failures=$((failures + 1)); }

if ((failures)); then
  exit 1
fi
echo "completion: all cases pass"
